#pragma once

// Makes the program's own widgets known to assistive technology: the
// secondary windows as dialogs, the link label as a link, and drop-down lists
// by their captions. Whatever creates such a widget calls it first; it acts
// once.
void installAccessibleFactory();
