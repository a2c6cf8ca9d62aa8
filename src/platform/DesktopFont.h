#pragma once

// Makes the application font the one the desktop gives its own dialogs, in a
// face the font database knows, so that every window takes it the same way.
// Called once, before the first window.
void useDesktopFont();
