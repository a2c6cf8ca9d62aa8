#pragma once

#include "platform/Clock.h"

// The date and time in the user's own long formats from the regional settings.
class WindowsClock : public Clock
{
public:
    QString longDate() const override;
    QString longTime() const override;
};
