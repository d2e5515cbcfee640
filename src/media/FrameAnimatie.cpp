#include "media/FrameAnimatie.h"

#include "media/AnimGif.h"
#include "platform/Inhoud.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

FrameAnimatie::FrameAnimatie(AnimGifReeks& imgAnimGif, QTimer& tmrAnimGif, QLineEdit& txtAnimGif, Dialogen& dialogen,
                             QObject* ouder)
    : QObject(ouder), m_imgAnimGif(imgAnimGif), m_tmrAnimGif(tmrAnimGif), m_txtAnimGif(txtAnimGif),
      m_dialogen(dialogen) {
    m_tmrAnimGif.setSingleShot(false);
    connect(&m_tmrAnimGif, &QTimer::timeout, this, &FrameAnimatie::tik);
}

void FrameAnimatie::zetOp() {
    m_huidigFrame = 0;
    zetZichtbaarVanaf1(false);
    m_txtAnimGif.setText(Inhoud::pad(QStringLiteral("Beeld"), QStringLiteral("uil.gif")));
    m_tmrAnimGif.stop();
    if (AnimGif::LaadAnimGif(m_txtAnimGif.text(), m_imgAnimGif, m_dialogen)) {
        m_huidigFrame = 0;
        if (zetInterval(0))
            m_tmrAnimGif.start();
    }
    m_huidigFrame = 0;
    zetZichtbaarVanaf1(true);
}

void FrameAnimatie::tik() {
    // The array can hold fewer elements than the last split made when a later split broke off.
    const int laatste = qMin(AnimGif::LaatsteFrame, m_imgAnimGif.aantal() - 1);
    if (m_huidigFrame < laatste) {
        if (QLabel* e = m_imgAnimGif.element(m_huidigFrame))
            e->hide();
        ++m_huidigFrame;
    } else {
        m_huidigFrame = 0;
        zetZichtbaarVanaf1(false);
    }
    if (QLabel* e = m_imgAnimGif.element(m_huidigFrame))
        e->show();
    zetInterval(m_huidigFrame);
}

bool FrameAnimatie::zetInterval(int k) {
    bool getal = false;
    const int vertraging = m_imgAnimGif.tag(k).toInt(&getal);
    if (!getal || vertraging <= 0) {
        // A timer with interval 0 would fire all the time in Qt; a delay of 0 means "stay".
        m_tmrAnimGif.stop();
        m_tmrAnimGif.setInterval(0);
        return false;
    }
    m_tmrAnimGif.setInterval(vertraging);
    return true;
}

void FrameAnimatie::zetZichtbaarVanaf1(bool zichtbaar) {
    for (int k = 1; k < m_imgAnimGif.aantal(); ++k)
        if (QLabel* e = m_imgAnimGif.element(k))
            e->setVisible(zichtbaar);
}
