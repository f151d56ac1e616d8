#pragma once
// A page that shows and exercises the widgets; it stands in for the main menu
// until that exists, and serves the window tests.
void RunWidgetPage();
