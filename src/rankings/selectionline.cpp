#include "rankings/selectionline.h"

#include "common/text.h"

namespace lines
{
namespace
{
// Column starts of the two line layouts (rankinglines.h).
constexpr int kMeritName = 5 + 2;
constexpr int kMeritNameWidth = 35;
constexpr int kMeritScore = kMeritName + kMeritNameWidth + 7 + 16 + 8 + 63;
constexpr int kCandidateNameWidth = 34;
constexpr int kCandidateScore = kCandidateNameWidth + 7 + 16 + 8 + 10 + 8 + 54;
const QString kScoreCaption = QStringLiteral("  Punti: ");
// The final line (finalload.h): rank, name, score and outcome.
constexpr int kFinalScore = kMeritName + kMeritNameWidth;
constexpr int kFinalScoreWidth = 8;
const QString kOutcomeCaption = QStringLiteral("  Esito: ");
constexpr int kFinalOutcome = kFinalScore + 9 + kFinalScoreWidth + 9;

QString finalSelection(const QString &line)
{
    QString shown = text::trimmed(line.mid(kMeritName, kMeritNameWidth));
    const QString rank = text::trimmed(line.left(5));
    if (!rank.isEmpty())
        shown = rank + QStringLiteral("° ") + shown;
    const QString score = text::trimmed(line.mid(kFinalScore + kScoreCaption.size(), kFinalScoreWidth));
    if (line.mid(kFinalScore, kScoreCaption.size()) == kScoreCaption && !score.isEmpty())
        shown += QStringLiteral(" — ") + score + QStringLiteral(" punti");
    if (line.mid(kFinalOutcome - kOutcomeCaption.size(), kOutcomeCaption.size()) == kOutcomeCaption) {
        // The outcome ends where the filling before the reason starts (it holds single blanks only).
        const QString rest = line.mid(kFinalOutcome);
        const qsizetype gap = rest.indexOf(QStringLiteral("  "));
        const QString outcome = text::trimmed(gap < 0 ? rest : rest.left(gap));
        if (!outcome.isEmpty())
            shown += QStringLiteral(" — ") + outcome;
    }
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
