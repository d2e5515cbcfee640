#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

// One entry of the top-10 table. An empty slot has an empty name, score 0 and level 0.
struct Notering {
    QString naam;
    double score = 0;
    double niveau = 0;

    bool operator==(const Notering&) const = default;
};

// The ten best scores, rank 1 best. Ranks are 1-based; a rank outside 1..10 reads as an empty
// slot and is ignored when written. Scores and levels are always finite numbers.
class TopTien {
public:
    static constexpr int aantal = 10;

    const Notering& notering(int rang) const;
    QString naam(int rang) const { return notering(rang).naam; }
    double score(int rang) const { return notering(rang).score; }
    double niveau(int rang) const { return notering(rang).niveau; }

    // A non-finite score or level is stored as 0.
    void zet(int rang, const Notering& n);

    // Reads the records of a score file, in file order, into ranks 1, 2, ...; ranks without a
    // record keep their content. A malformed record is skipped and the next good record takes
    // the next rank; records after the tenth good one are ignored. Returns the records taken.
    int leesRecords(const QByteArray& bytes);

    // The whole file: ten records "name",score,level with CR LF, Windows-1252.
    QByteArray naarBytes() const;

    // Enters a score when it is strictly greater than rank 10's, above the first rank whose score
    // is strictly lower (equal scores stay above the new one). Returns the rank it got, or 0.
    int voegScoreToe(const QString& naam, double score, double niveau);

    // Rank, ". " ("." for rank 10), the name filled to 25 characters, two blanks, the score, four
    // blanks, the level.
    QString lijstRegel(int rang) const;
    QStringList lijstRegels() const;

    bool operator==(const TopTien&) const = default;

    // Shortest decimal text with "." whatever the locale; digits only for a whole number.
    static QByteArray getalTekst(double getal);

    // The record of one entry, without its line end.
    static QByteArray record(const Notering& n);

    // Parses one record (a line without its line end); false when it is malformed.
    static bool leesRecord(QStringView regel, Notering& uit);

private:
    std::array<Notering, aantal> m_noteringen{};
};
