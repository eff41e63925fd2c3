// A reference for the start-up benchmark: the smallest GTK3 window with a
// five-menu bar, closed as soon as its first frame has been painted.

#include <gtk/gtk.h>

namespace {

void QuitAfterPaint(GdkFrameClock*, gpointer) {
  gtk_main_quit();
}

// Once the window has its frame clock, the first painted frame ends the run.
void WatchFirstFrame(GtkWidget* window, gpointer) {
  g_signal_connect(gtk_widget_get_frame_clock(window), "after-paint", G_CALLBACK(QuitAfterPaint),
                   nullptr);
}

void AddMenu(GtkWidget* bar, const char* title, const char* item) {
  GtkWidget* menu = gtk_menu_new();
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_menu_item_new_with_mnemonic(item));
  GtkWidget* top = gtk_menu_item_new_with_mnemonic(title);
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), menu);
  gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Reference");
  gtk_window_set_default_size(GTK_WINDOW(window), 539, 311);
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  GtkWidget* bar = gtk_menu_bar_new();
  AddMenu(bar, "_File", "E_xit");
  AddMenu(bar, "_Edit", "_Copy");
  AddMenu(bar, "Sample", "Item");
  AddMenu(bar, "_Window", "T_ile");
  AddMenu(bar, "_Help", "_How to Use Help");
  gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(window), box);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  g_signal_connect(window, "realize", G_CALLBACK(WatchFirstFrame), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
