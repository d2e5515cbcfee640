#pragma once

#include "platform/Geluidsuitvoer.h"

#include <QList>
#include <functional>

// Records every buffer it is asked to play and returns at once.
class GeluidsuitvoerDubbel : public Geluidsuitvoer {
public:
    QList<QByteArray> gespeeld;
    std::function<void()> tijdensSpelen; // runs while a sound "plays", e.g. to look at the screen

    void speel(const QByteArray& wav) override {
        gespeeld.append(wav);
        if (tijdensSpelen)
            tijdensSpelen();
    }
};
