#pragma once

#include <QString>

// Program-wide values shared by the windows.
namespace Algemeen {

// The player's name as typed at start-up; "vriendje" when none was given.
extern QString SpelerNaam;

inline const QString& standaardNaam() {
    static const QString naam = QStringLiteral("vriendje");
    return naam;
}

} // namespace Algemeen
