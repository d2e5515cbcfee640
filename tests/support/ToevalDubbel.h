#pragma once

#include "platform/Toeval.h"

#include <QList>

// Hands out a fixed sequence of numbers in [0, 1); 0.5 once the sequence is used up.
class ToevalDubbel : public Toeval {
public:
    QList<double> reeks;
    int gevraagd = 0;
    double volgende() override {
        ++gevraagd;
        return reeks.isEmpty() ? 0.5 : reeks.takeFirst();
    }
};
