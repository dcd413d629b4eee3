#pragma once

#include "platform/platform.h"

// A clock that tells the time a test set. Install it with Platform::setClock.
class FixedClock final : public Clock
{
public:
    explicit FixedClock(QDateTime now) : m_now(std::move(now)) {}
    QDateTime now() const override { return m_now; }

private:
    QDateTime m_now;
};
