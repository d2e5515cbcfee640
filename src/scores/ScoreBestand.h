#pragma once

#include <QString>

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

} // namespace ScoreBestand
