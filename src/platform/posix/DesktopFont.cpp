#include "platform/DesktopFont.h"

// The platform theme gives Qt the desktop's font under its real name already.
void useDesktopFont() {}
