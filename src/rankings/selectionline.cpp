/*
 * Rebuilds the one-line description of a selected ranking row by cutting fixed-width columns out
 * of the row's text. selectionText handles merit and candidate rows: it takes the name, the rank
 * for merit rows and, when the score caption sits at its column, the score. Final rows go to
 * finalSelection, which also appends the outcome and the reason.
 */
#include "rankings/selectionline.h"

#include "common/text.h"

#include <QRegularExpression>

namespace lines
{
namespace
{
// Column starts of the two line layouts (rankinglines.h).
constexpr int kMeritName = 5 + 2;
constexpr int kMeritNameWidth = 35;
// The merit score column is 7 + 35 + 7 + 16 + 8 + 63 = 136.
constexpr int kMeritScore = kMeritName + kMeritNameWidth + 7 + 16 + 8 + 63;
constexpr int kCandidateNameWidth = 34;
// The candidate score column is 34 + 7 + 16 + 8 + 10 + 8 + 54 = 137.
constexpr int kCandidateScore = kCandidateNameWidth + 7 + 16 + 8 + 10 + 8 + 54;
const QString kScoreCaption = QStringLiteral("  Punti: ");
// The final line (finalload.h): rank, name(30), score(8), outcome and reason,
// the last two after two blanks each (they hold single blanks only).
constexpr int kFinalNameWidth = 30;
constexpr int kFinalScore = kMeritName + kFinalNameWidth;
constexpr int kFinalScoreWidth = 8;
// kFinalScore is 7 + 30 = 37. The outcome therefore starts at 37 + 9 + 8 + 2 = 56, where 9 is the
// length of the score caption.
constexpr int kFinalOutcome = kFinalScore + 9 + kFinalScoreWidth + 2;

QString finalSelection(const QString &line)
{
    QString shown = text::trimmed(line.mid(kMeritName, kFinalNameWidth));
    const QString rank = text::trimmed(line.left(5));
    if (!rank.isEmpty())
        shown = rank + QStringLiteral("° ") + shown;
    // Without the caption at its column the row has no score part, so only the rank and the name
    // are shown.
    if (line.mid(kFinalScore, kScoreCaption.size()) != kScoreCaption)
        return text::trimmed(shown);
    const QString score = text::trimmed(line.mid(kFinalScore + kScoreCaption.size(), kFinalScoreWidth));
    if (!score.isEmpty())
        shown += QStringLiteral(" — ") + score + QStringLiteral(" punti");
    // Outcome and reason: the words after the score, apart where two blanks part them.
    const QStringList parts = text::trimmed(line.mid(kFinalOutcome))
                                  .split(QRegularExpression(QStringLiteral(" {2,}")), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        shown += QStringLiteral(" — ") + part;
    return text::trimmed(shown);
}
} // namespace

QString selectionText(const QString &line, LineKind kind)
{
    if (text::trimmed(line).isEmpty())
        return {};
    if (kind == LineKind::Final)
        return finalSelection(line);
    const bool merit = kind == LineKind::Merit;
    QString shown =
        text::trimmed(merit ? line.mid(kMeritName, kMeritNameWidth) : line.left(kCandidateNameWidth));
    if (merit) {
        const QString rank = text::trimmed(line.left(5));
        if (!rank.isEmpty())
            shown = rank + QStringLiteral("° ") + shown;
    }
    const int scoreAt = merit ? kMeritScore : kCandidateScore;
    if (line.mid(scoreAt, kScoreCaption.size()) == kScoreCaption) {
        const QString score = text::trimmed(line.mid(scoreAt + kScoreCaption.size()));
        if (!score.isEmpty())
            shown += QStringLiteral(" — ") + score + QStringLiteral(" punti");
    }
    return text::trimmed(shown);
}

} // namespace lines
