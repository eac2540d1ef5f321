#pragma once
#include <QIcon>

// The program's icon in all its sizes: the window icon and the About box's emblem.
inline QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quillery-%1.png").arg(size));
    return icon;
}
