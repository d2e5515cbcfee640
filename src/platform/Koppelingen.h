#pragma once

#include <QUrl>

// Hands a mailto: or web link to the desktop's mail program or browser. The program talks to
// this interface so tests can record the links instead of opening them.
class Koppelingen {
public:
    virtual ~Koppelingen() = default;

    virtual void open(const QUrl& url) = 0;
};

// The real links: QDesktopServices. When the desktop has no program for a link, nothing else
// happens apart from one line in the log.
class EchteKoppelingen : public Koppelingen {
public:
    void open(const QUrl& url) override;
};
