/*
 * An interface giving the current date and time as long-form text.
 */
#pragma once

#include <QString>

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QString longDate() const = 0;
    virtual QString longTime() const = 0;
};
