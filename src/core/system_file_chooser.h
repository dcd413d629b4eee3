#pragma once

#include "platform/platform.h"

// The system's open-file dialog, limited to the given extensions.
class SystemFileChooser final : public FileChooser
{
public:
    std::optional<QString> chooseFile(QWidget *parent, const QStringList &extensions) override;
};
