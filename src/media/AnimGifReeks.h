#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class QLabel;

// The picture array imgAnimGif(0..): element 0 is the label the window placed at design time,
// elements 1 and up are labels made here on the same parent and owned by this array.
//
// Every element carries a tag, the delay of its frame in milliseconds as decimal text. The tag
// lives on the label itself, as the dynamic property "Tag" (a QString), so whoever holds a label
// of the array can read it; tag() and zetTag() are the short way to it.
class AnimGifReeks {
public:
    // The name of the dynamic property that holds an element's tag.
    static constexpr const char* TagEigenschap = "Tag";

    explicit AnimGifReeks(QLabel* element0);
    ~AnimGifReeks();
    AnimGifReeks(const AnimGifReeks&) = delete;
    AnimGifReeks& operator=(const AnimGifReeks&) = delete;

    // Number of elements, element 0 included (at least 1 while element 0 exists).
    int aantal() const;

    // Element k, or nullptr when there is no such element (any more).
    QLabel* element(int k) const;

    // Makes element k (k is the current count, at least 1): a hidden label on element 0's parent
    // with element 0's size and scaled-contents flag, stacked right below element k - 1, so the
    // lower index lies on top while several are visible. Returns nullptr when element 0 is gone.
    QLabel* maakElement();

    // Destroys elements 1 and up; element 0 is kept as it is.
    void verwijderExtra();

    // The tag of element k; empty when the element has none or does not exist.
    QString tag(int k) const;
    void zetTag(int k, const QString& tag);

private:
    QPointer<QLabel> m_element0;
    QList<QPointer<QLabel>> m_extra; // elements 1 and up
};
