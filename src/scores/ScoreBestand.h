#pragma once

#include <QString>
#include <memory>

class QLockFile;
class TopTien;

// The top-10 file "scores1.dat" in the score folder (Inhoud::scoreMap()). It is read whole and
// replaced whole; a failure is logged and leaves the table or the old file as it was.
namespace ScoreBestand {

inline constexpr const char* bestandsnaam = "scores1.dat";

// The file's full path.
QString pad();

// Reads the file's records into ranks 1, 2, ... of the table; ranks without a record keep their
// content. As long as the file does not exist, the table shipped in the content root's Data
// folder (if any) is read instead. Returns the number of records taken (0 for a
// missing or unreadable file); on failure a Dutch message naming the file goes to *fout.
int lees(TopTien& tabel, QString* fout = nullptr);

// Replaces the file atomically with the ten records of the table, creating the folder when it is
// missing. Returns false (and a Dutch message in *fout) when the file cannot be written; the old
// file then stays as it was.
bool schrijf(const TopTien& tabel, QString* fout = nullptr);

// Holds the file for one read-merge-write, so that pupils sharing a class folder each get their
// score in and nobody reads half a file: a lock file "scores1.dat.lock" beside it, taken over
// when its owner has died or it is older than 10 s. Waits at most `wachtMs`.
class Slot {
public:
    explicit Slot(int wachtMs = 2000);
    ~Slot();
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    // False only when another program held the file for the whole wait: skip this merge then.
    // Where no lock file can be made (a read-only place) nobody can share the file, and the
    // merge goes on.
    bool vast() const { return m_vast; }

private:
    std::unique_ptr<QLockFile> m_slot;
    bool m_vast = true;
};

} // namespace ScoreBestand
