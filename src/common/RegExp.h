#pragma once

#include <QString>

// Regular expressions in the program's one dialect: a dot matches a carriage
// return but not a line feed, "^" and "$" match only at the very start and end
// of the whole text, and "$1" in a replacement stands for the first group.
// Any failure, a pattern that does not compile included, gives the empty text.
QString RegExpReplace(const QString &subject, const QString &replacement, const QString &pattern,
                      bool ignoreCase, bool global);

// Whether the pattern matches anywhere in the subject; any failure gives false.
bool RegExpTest(const QString &subject, const QString &pattern, bool ignoreCase, bool global);
