#include "platform/runtime/printer_setup_dialog.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/printers.h"
#include "platform/runtime/display.h"
#include "platform/runtime/events.h"
#include "platform/runtime/layout_resource.h"
#include "platform/runtime/printer_settings.h"
#include "platform/runtime/window_runtime.h"

// resources/printer_setup.layout.xml, embedded at build time.
extern const char platform_printer_setup_layout_xml[];
extern const std::size_t platform_printer_setup_layout_xml_size;

namespace platform {
namespace {

using namespace printer_setup;

// The orientation list, in the order of PaperOrientation.
constexpr std::array<std::string_view, 2> kOrientationNames{"Portrait", "Landscape"};

// How the dialog's loop ended.
enum class Outcome {
  kSessionEnded,  // neither button nor close box: the display went away
  kKeep,          // OK
  kDiscard,       // Cancel or the close box
};

int IndexOf(const std::vector<std::string>& items, std::string_view item) {
  const auto found = std::find(items.begin(), items.end(), item);
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// The texts the dialog's text controls show: each prompt its own text from
// the layout, the message why there are no printers. They live as long as
// the dialog.
std::vector<std::string> BindTexts(Window& dialog, const std::string& message) {
  std::vector<std::string> texts;
  for (const auto& control : dialog.controls()) {
    if (control->kind() != ControlKind::kText) continue;
    texts.push_back(control->feq() == kMessage ? message : control->attributes().text);
  }
  std::size_t next = 0;
  for (const auto& control : dialog.controls()) {
    TextControl* field = AsText(control.get());
    if (field == nullptr) continue;
    std::string& text = texts[next++];
    field->BindVariable(std::span<char>(text.data(), text.size()));
  }
  return texts;
}

void FillPrinters(ListControl& list, const os::PrinterList& printers, const std::string& current) {
  list.SetItems(printers.names);
  int selected = IndexOf(printers.names, current);
  if (selected < 0) selected = printers.defaultIndex;
  if (selected < 0 && !printers.names.empty()) selected = 0;
  list.SetSelectedItem(selected);
  list.SetDisabled(printers.names.empty());
}

void FillLists(Window& dialog, const os::PrinterList& printers, const PrinterSettings& current) {
  FillPrinters(*dialog.FindList(kPrinters), printers, current.printer);
  ListControl& paper = *dialog.FindList(kPaper);
  paper.SetItems({PaperSizes().begin(), PaperSizes().end()});
  paper.SetSelectedItem(std::max(IndexOf(paper.items(), current.paper), 0));
  ListControl& orientation = *dialog.FindList(kOrientation);
  orientation.SetItems({kOrientationNames.begin(), kOrientationNames.end()});
  orientation.SetSelectedItem(static_cast<int>(current.orientation));
}

// Whether the layout has what the dialog's code counts on.
bool HasItsControls(const Window& dialog) {
  for (Equate list : {kPrinters, kPaper, kOrientation}) {
    if (dialog.FindList(list) == nullptr) return false;
  }
  return true;
}

std::string SelectedItem(const ListControl& list, const std::string& otherwise) {
  const int index = list.selectedItem();
  return index < 0 ? otherwise : list.items()[static_cast<std::size_t>(index)];
}

PrinterSettings ChosenSettings(const Window& dialog, const PrinterSettings& current) {
  PrinterSettings chosen = current;
  chosen.printer = SelectedItem(*dialog.FindList(kPrinters), current.printer);
  chosen.paper = SelectedItem(*dialog.FindList(kPaper), current.paper);
  const int orientation = dialog.FindList(kOrientation)->selectedItem();
  if (orientation >= 0) chosen.orientation = static_cast<PaperOrientation>(orientation);
  return chosen;
}

// Centres the dialog on its owner's client area; an owner that has no
// position yet leaves the dialog to be centred on the work area.
void CentreOnOwner(Window& dialog, const Window& owner) {
  const Display* display = ActiveDisplay();
  const WindowPlacement& at = owner.placement();
  if (display == nullptr || !at.x || !at.y) return;
  const DialogBaseUnits ownerBase = display->BaseUnits(owner);
  const DialogBaseUnits base = display->BaseUnits(dialog);
  WindowPlacement& placement = dialog.placement();
  const int centreX = UnitsToPixelsX(*at.x, ownerBase) + UnitsToPixelsX(at.width, ownerBase) / 2;
  const int centreY = UnitsToPixelsY(*at.y, ownerBase) + UnitsToPixelsY(at.height, ownerBase) / 2;
  placement.x = PixelsToUnitsX(centreX - UnitsToPixelsX(placement.width, base) / 2, base);
  placement.y = PixelsToUnitsY(centreY - UnitsToPixelsY(placement.height, base) / 2, base);
}

// The dialog's own event loop: only its window waits for input.
Outcome RunDialogLoop(Window& dialog) {
  Outcome outcome = Outcome::kSessionEnded;
  while (NextEvent(dialog)) {
    const EventNumber event = CurrentEvent();
    const Equate control = EventControl();
    if (event == kEventAccepted && (control == kOk || control == kCancel)) {
      outcome = control == kOk ? Outcome::kKeep : Outcome::kDiscard;
      dialog.EndLoop();
    } else if (event == kEventCloseWindow) {
      outcome = Outcome::kDiscard;
    }
    DefaultProcessing(dialog);
  }
  return outcome;
}

// The first control that takes the focus: the first list that can be used.
Equate FirstFocus(const Window& dialog) {
  for (Equate list : {kPrinters, kPaper, kOrientation}) {
    if (!dialog.FindControl(list)->disabled()) return list;
  }
  return kOk;
}

}  // namespace

void RegisterPrinterSetupResource() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    RegisterLayoutResource(
        kPrinterSetupResource,
        std::string(platform_printer_setup_layout_xml, platform_printer_setup_layout_xml_size));
  });
}

void RunPrinterSetupDialog(Window& owner) {
  RegisterPrinterSetupResource();
  const os::PrinterList printers = os::ListPrinters();
  const PrinterSettings current = CurrentPrinterSettings();
  Window* dialog = nullptr;
  OpenWindowFromResource(dialog, kPrinterSetupResource, kPrinterSetupWindow, {});
  if (dialog == nullptr) return;
  if (!HasItsControls(*dialog)) return CloseWindow(dialog);
  const std::vector<std::string> texts = BindTexts(*dialog, printers.problem);
  FillLists(*dialog, printers, current);
  CentreOnOwner(*dialog, owner);
  OpenWindowOnDisplay(*dialog);
  DisplayWindow(*dialog);
  SelectControl(*dialog, FirstFocus(*dialog));

  const Outcome outcome = RunDialogLoop(*dialog);
  if (outcome == Outcome::kKeep) KeepPrinterSettings(ChosenSettings(*dialog, current));
  CloseWindow(dialog);
  // What the dialog left queued was its own; the owner never sees it.
  while (TakeQueuedEvent()) {
  }
  SetCurrentWindow(&owner);
  owner.MarkContentChanged();
  if (outcome == Outcome::kSessionEnded) owner.EndLoop();
}

}  // namespace platform
