#pragma once
// Pages on the maker's card that several screens of the front end show.

// The keys that leave a title or card page: left button, Space, Escape, Enter.
bool AnyTitleKey();
void WaitTitleKeysUp();

// Shows the missing-directories page when the world's data cannot be found.
void CheckGameDirectories();
