#include "media/AnimGifReeks.h"

#include <QLabel>
#include <QVariant>
#include <utility>

AnimGifReeks::AnimGifReeks(QLabel* element0) : m_element0(element0) {}

AnimGifReeks::~AnimGifReeks() {
    verwijderExtra();
}

int AnimGifReeks::aantal() const {
    return m_element0 ? 1 + static_cast<int>(m_extra.size()) : 0;
}

QLabel* AnimGifReeks::element(int k) const {
    if (k == 0)
        return m_element0.data();
    if (k < 1 || k > m_extra.size())
        return nullptr;
    return m_extra.at(k - 1).data();
}

QLabel* AnimGifReeks::maakElement() {
    if (!m_element0)
        return nullptr;
    auto* nieuw = new QLabel(m_element0->parentWidget());
    nieuw->setObjectName(QStringLiteral("imgAnimGif%1").arg(aantal()));
    nieuw->resize(m_element0->size());
    nieuw->setScaledContents(m_element0->hasScaledContents());
    // Explicitly hidden, so it stays hidden when its window is shown later.
    nieuw->hide();
    QLabel* vorige = element(aantal() - 1);
    if (vorige && vorige->parentWidget() == nieuw->parentWidget())
        nieuw->stackUnder(vorige);
    m_extra.append(nieuw);
    return nieuw;
}

void AnimGifReeks::verwijderExtra() {
    const QList<QPointer<QLabel>> weg = std::exchange(m_extra, {});
    for (const QPointer<QLabel>& e : weg)
        delete e.data();
}

QString AnimGifReeks::tag(int k) const {
    const QLabel* e = element(k);
    return e ? e->property(TagEigenschap).toString() : QString();
}

void AnimGifReeks::zetTag(int k, const QString& tag) {
    if (QLabel* e = element(k))
        e->setProperty(TagEigenschap, tag);
}
