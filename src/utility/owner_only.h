#pragma once

#include <QFileDevice>

// Read and write for the owner alone: the files that hold the session and unsaved counts.
inline constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
