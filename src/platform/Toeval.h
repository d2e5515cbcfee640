#pragma once

#include <QRandomGenerator>

// The random source of the drill: numbers uniform in [0, 1). Tests hand in a fixed sequence.
class Toeval {
public:
    virtual ~Toeval() = default;
    virtual double volgende() = 0;
};

// Seeded once from the system's entropy, so two draws in the same clock tick still differ.
class EchtToeval : public Toeval {
public:
    double volgende() override { return generator_.generateDouble(); }

private:
    QRandomGenerator generator_{QRandomGenerator::securelySeeded()};
};
