#pragma once

#include <QString>

// Why a path pattern cannot be a regular expression and where, as a person
// reads it ("missing closing parenthesis at the end of the pattern"); empty
// for a pattern that can be one.
QString patternErrorText(const QString &pattern);

// The message to show before a run when a path pattern cannot be a regular
// expression, naming each such pattern; empty when both can be.
QString patternCheckMessage(const QString &mustHave, const QString &mustNotHave);
