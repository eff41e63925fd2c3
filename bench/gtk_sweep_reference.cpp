// A reference for the sweep benchmark: a GTK3 window with the program's
// menu bar, "Sample" > "menu2" > the 16-item "menu1", and the eight city
// buttons at the program's pixel positions, so that scripts/bench-sweep can
// move the pointer over both the same way. When menu1 shows, the window
// prints where it stands on the screen ("menu1 X Y WIDTH HEIGHT"), for the
// sweep to find it.

#include <gtk/gtk.h>

#include <cstdio>
#include <string>

namespace {

// The city buttons: left column at x 30, right at 138, rows of 26 pixels
// from y 35, every 52.5 pixels, as the program's layout puts them.
struct City {
  const char* name;
  int x;
  int y;
};
constexpr City kCities[] = {
    {"New York", 30, 35},   {"London", 30, 88},    {"Paris", 30, 140},      {"Sydney", 30, 193},
    {"Singapore", 138, 35}, {"Montreal", 138, 88}, {"Stockholm", 138, 140}, {"Capetown", 138, 193},
};
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;

// Where menu1's popup window stands, once it has been placed and shown.
gboolean ReportMenu1(gpointer menu) {
  GdkWindow* window = gtk_widget_get_window(gtk_widget_get_toplevel(GTK_WIDGET(menu)));
  int x = 0;
  int y = 0;
  gdk_window_get_origin(window, &x, &y);
  std::printf("menu1 %d %d %d %d\n", x, y, gdk_window_get_width(window),
              gdk_window_get_height(window));
  std::fflush(stdout);
  return G_SOURCE_REMOVE;
}

void Menu1Mapped(GtkWidget* menu, gpointer) {
  g_idle_add(ReportMenu1, menu);
}

GtkWidget* SubMenu(GtkWidget* parent, const char* title) {
  GtkWidget* menu = gtk_menu_new();
  GtkWidget* item = gtk_menu_item_new_with_mnemonic(title);
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), menu);
  gtk_menu_shell_append(GTK_MENU_SHELL(parent), item);
  return menu;
}

void Append(GtkWidget* menu, GtkWidget* item) {
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
}

GtkWidget* Menu1(GtkWidget* menu2) {
  GtkWidget* menu1 = SubMenu(menu2, "menu1");
  Append(menu1, gtk_check_menu_item_new_with_label("Item"));
  Append(menu1, gtk_menu_item_new_with_label("Item"));
  Append(menu1, gtk_menu_item_new_with_label("Item"));
  for (int i = 8; i <= 20; ++i) {
    Append(menu1, gtk_menu_item_new_with_label(("item" + std::to_string(i)).c_str()));
  }
  g_signal_connect(menu1, "map", G_CALLBACK(Menu1Mapped), nullptr);
  return menu1;
}

GtkWidget* MenuBar() {
  GtkWidget* bar = gtk_menu_bar_new();
  Append(SubMenu(bar, "_File"), gtk_menu_item_new_with_mnemonic("E_xit"));
  Append(SubMenu(bar, "_Edit"), gtk_menu_item_new_with_mnemonic("_Copy"));
  GtkWidget* sample = SubMenu(bar, "Sample");
  GtkWidget* menu2 = SubMenu(sample, "menu2");
  Append(menu2, gtk_menu_item_new_with_label("Item"));
  Append(menu2, gtk_separator_menu_item_new());
  Menu1(menu2);
  Append(sample, gtk_separator_menu_item_new());
  Append(sample, gtk_check_menu_item_new_with_label("A checked Item"));
  Append(sample, gtk_menu_item_new_with_label("Item with an icon"));
  GtkWidget* disabled = gtk_menu_item_new_with_label("A disabled Item");
  gtk_widget_set_sensitive(disabled, FALSE);
  Append(sample, disabled);
  Append(SubMenu(bar, "_Window"), gtk_menu_item_new_with_mnemonic("T_ile"));
  Append(SubMenu(bar, "_Help"), gtk_menu_item_new_with_mnemonic("_How to Use Help"));
  return bar;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Sweep Reference");
  gtk_window_set_default_size(GTK_WINDOW(window), 539, 311);
  gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
  GtkWidget* fixed = gtk_fixed_new();
  GtkWidget* bar = MenuBar();
  gtk_widget_set_size_request(bar, 539, -1);
  gtk_fixed_put(GTK_FIXED(fixed), bar, 0, 0);
  for (const City& city : kCities) {
    GtkWidget* button = gtk_button_new_with_label(city.name);
    gtk_widget_set_size_request(button, kButtonWidth, kButtonHeight);
    gtk_fixed_put(GTK_FIXED(fixed), button, city.x, city.y);
  }
  GtkWidget* text = gtk_label_new(
      "A text of a few lines beside the buttons, wrapped as the program's "
      "explanation is, so that the window has what the program's window has.");
  gtk_label_set_line_wrap(GTK_LABEL(text), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(text), 40);
  gtk_widget_set_size_request(text, 257, -1);
  gtk_fixed_put(GTK_FIXED(fixed), text, 260, 35);
  gtk_widget_set_size_request(fixed, 539, 311);
  gtk_container_add(GTK_CONTAINER(window), fixed);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
