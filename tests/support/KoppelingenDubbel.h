#pragma once

#include "platform/Koppelingen.h"

#include <QList>

// Records every link instead of handing it to the desktop.
class KoppelingenDubbel : public Koppelingen {
public:
    QList<QUrl> geopend;

    void open(const QUrl& url) override { geopend.append(url); }
};
