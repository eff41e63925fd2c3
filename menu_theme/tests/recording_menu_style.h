#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/menu/standard_menu_style.h"

namespace menu_theme::testing {

// A menu style that writes every call it receives into a log and otherwise
// behaves as the platform's own style, so that both the order of the calls
// and their effect can be checked.
class RecordingMenuStyle final : public platform::MenuStyleObject {
 public:
  RecordingMenuStyle() {
    for (std::size_t i = 0; i < fills_.size(); ++i) {
      fills_[i] = Fill(this, inner_.GetFill(static_cast<std::int32_t>(i + 1)));
    }
  }

  // Back to the platform's defaults with an empty log.
  void Reset() {
    inner_ = platform::StandardMenuStyle();
    log.clear();
  }

  void NotifyChanged() override {
    log.push_back("NotifyChanged");
    inner_.NotifyChanged();
  }
  platform::MenuFill* GetFill(std::int32_t part) override {
    log.push_back("GetFill(" + std::to_string(part) + ")");
    if (part < 1 || part > platform::kMenuPartCount) return nullptr;
    return &fills_[static_cast<std::size_t>(part - 1)];
  }
  void SetTextColor(std::int32_t slot, platform::ColorValue color) override {
    log.push_back("SetTextColor(" + std::to_string(slot) + "," + Hex(color) + ")");
    inner_.SetTextColor(slot, color);
  }
  void SetFlatMode(std::int32_t mode) override {
    log.push_back("SetFlatMode(" + std::to_string(mode) + ")");
    inner_.SetFlatMode(mode);
  }
  platform::ColorValue TextColor(std::int32_t slot) const override {
    return inner_.TextColor(slot);
  }
  std::int32_t FlatMode() const override { return inner_.FlatMode(); }
  std::uint32_t ChangeCount() const override { return inner_.ChangeCount(); }

  // Colours in the log are written as six hexadecimal digits BBGGRR, system
  // colours as sysN.
  static std::string Hex(platform::ColorValue color) {
    if (platform::HasSystemColorFlag(color)) {
      return "sys" + std::to_string(platform::SystemColorIndex(color));
    }
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(color));
    return text;
  }

  std::vector<std::string> log;

 private:
  class Fill final : public platform::MenuFill {
   public:
    Fill() = default;
    Fill(RecordingMenuStyle* owner, platform::MenuFill* inner) : owner_(owner), inner_(inner) {}
    std::int32_t Kind() const override {
      owner_->log.push_back("Kind");
      return inner_->Kind();
    }
    void SetGradient(platform::ColorValue c1, platform::ColorValue c2,
                     std::uint32_t flag) override {
      owner_->log.push_back("SetGradient(" + Hex(c1) + "," + Hex(c2) + "," + std::to_string(flag) +
                            ")");
      inner_->SetGradient(c1, c2, flag);
    }
    std::uint8_t GradientFlag() const override {
      owner_->log.push_back("GradientFlag");
      return inner_->GradientFlag();
    }
    platform::ColorValue Color1() const override { return inner_->Color1(); }
    platform::ColorValue Color2() const override { return inner_->Color2(); }

   private:
    RecordingMenuStyle* owner_ = nullptr;
    platform::MenuFill* inner_ = nullptr;
  };

  platform::StandardMenuStyle inner_;
  std::array<Fill, platform::kMenuPartCount> fills_;
};

}  // namespace menu_theme::testing
