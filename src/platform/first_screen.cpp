// The first screen after start-up: the main menu once it exists, else a page
// that shows the widgets.
#include "platform/startup.h"

#if __has_include("frontend/main_menu.h")
#include "frontend/main_menu.h"
void RunFirstScreen() { MainMenu(); }
#else
#include "platform/widget_page.h"
void RunFirstScreen() { RunWidgetPage(); }
#endif
