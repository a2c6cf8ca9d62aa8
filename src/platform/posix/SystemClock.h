/*
 * Declares the Clock that reads the real date and time.
 */
#pragma once

#include "platform/Clock.h"

class SystemClock : public Clock
{
public:
    QString longDate() const override;
    QString longTime() const override;
};
