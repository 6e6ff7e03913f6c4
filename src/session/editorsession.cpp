#include "session/editorsession.h"

#include "archive/sessionfile.h"
#include "archive/sessionwriter.h"
#include "common/formats.h"
#include "common/text.h"
#include "competition/marks.h"
#include "rankings/rankinglines.h"
#include "session/competitionstore.h"

#include <QFile>

EditorSession::EditorSession(QObject *parent) : QObject(parent) {}

void EditorSession::open(const QString &path, const QString &name)
{
    m_path = text::trimmed(path);
    m_name = name;
    if (m_rules) {
        m_rules.reset();
        emit rulesChanged();
    }
    emit sessionChanged();
}

EditorSession::CompetitionCheck EditorSession::loadCompetition(const QDateTime &now)
{
    CompetitionCheck check;
    // A session without rules is not touched: the editor works as it always has.
    m_rules.reset();
    if (m_path.isEmpty() || !QFile::exists(SessionFile::rulesPath(m_path))) {
        emit rulesChanged();
        return check;
    }
    try {
        m_rules = competitionstore::loadRules(m_path, &check.problem);
        if (m_rules) {
            const sessionwriter::Stored stored = competitionstore::recompute(m_path, *m_rules, now);
            noteRolledBack(stored.rolledBack, stored.journalSetAside);
            check.mended = stored.changed;
            check.backupFailed = check.mended > 0 && stored.backupFailed;
            check.logFailed = check.mended > 0 && stored.logFailed;
        }
    } catch (const SessionError &) {
        // Unreadable now: the editor works as without rules; its own reads
        // report the failure when the user reaches for a record.
        m_rules.reset();
    }
    emit rulesChanged();
    return check;
}

QString EditorSession::positionText() const
{
    return m_position == 0 ? QString() : QString::number(m_position);
}

bool EditorSession::hasUnsavedChanges() const
{
    return m_fields && m_shown.changed(m_fields());
}

bool EditorSession::mayLeaveRecord()
{
    if (!hasUnsavedChanges())
        return true;
    return m_guard && m_guard();
}

void EditorSession::startNew(const QDate &today)
{
    TScheda blank = TScheda::blank();
    blank.setText(TScheda::Field::Email, formats::date(today));
    blank.setText(TScheda::Field::Punteggio, QStringLiteral("0,00"));
    blank.setEligible(false);
    show(blank, 0);
}

EditorSession::PageResult EditorSession::page(navigation::Command command)
{
    using Kind = navigation::Step::Kind;
    bool asked = false;
    for (;;) {
        try {
            SessionFile file(m_path);
            noteRolledBack(file.rolledBack(), file.journalSetAside());
            const navigation::Step step = navigation::step(command, positionText(), file.count());
            switch (step.kind) {
            case Kind::Show: {
                if (!asked && hasUnsavedChanges()) {
                    // Asked with the file closed, as Save opens it again. After a
                    // save the command starts over from the stored record.
                    file.close();
                    asked = true;
                    if (!mayLeaveRecord())
                        return PageResult::Kept;
                    continue;
                }
                const TScheda record = file.read(step.number - 1);
                file.close();
                show(record, step.number);
                return PageResult::Shown;
            }
            case Kind::Stay:
                file.close();
                return PageResult::Stayed;
            case Kind::EmptyFileClear:
                setPosition(0);
                [[fallthrough]];
            case Kind::EmptyFile:
                file.close();
                return PageResult::Empty;
            }
        } catch (const SessionError &) {
        }
        return PageResult::Failed;
    }
}

bool EditorSession::recall(qint64 number, const std::optional<QString> &line)
{
    const auto gives = [&](const TScheda &r) {
        return !line || text::trimmed(lines::candidateLine(r)) == text::trimmed(*line);
    };
    SessionFile file(m_path);
    noteRolledBack(file.rolledBack(), file.journalSetAside());
    std::optional<TScheda> found;
    qint64 foundNumber = 0;
    if (number >= 1 && number <= file.count()) {
        const TScheda r = file.read(number - 1);
        if (gives(r)) {
            found = r;
            foundNumber = number;
        }
    }
    if (!found && line) {
        // The file changed since the list was read: the last record giving the line.
        file.readAll([&](qint64 index, const TScheda &r) {
            if (gives(r)) {
                found = r;
                foundNumber = index + 1;
            }
        });
    }
    file.close();
    if (!found)
        return false;
    show(*found, foundNumber);
    return true;
}

EditorSession::SaveResult EditorSession::save(const TScheda &typed, const QDateTime &now)
{
    using F = TScheda::Field;
    SaveResult result;
    // With rules the total is computed, and may be empty until every mark is in.
    const QList<F> wanted =
        m_rules ? QList<F>{F::Concorrente, F::Email} : QList<F>{F::Concorrente, F::Email, F::Punteggio};
    for (F required : wanted) {
        if (text::trimmed(typed.text(required)).isEmpty()) {
            result.outcome = SaveResult::Outcome::Missing;
            result.missing = required;
            return result;
        }
    }
    try {
        const bool isNew = m_position == 0;
        // The one way a record gets its total with rules: the result of its
        // marks as they are on disk now is put into the record, then the record
        // is stored as any other. A marks window that stored meanwhile changed
        // the record too, so the lost-update check below still sees it.
        TScheda record = typed;
        if (m_rules) {
            competition::CandidateMarks marks;
            if (!isNew) {
                QByteArray slot;
                QString damaged;
                marks = competitionstore::loadMarks(m_path, m_position, &slot, &damaged);
            }
            competition::applyResult(competition::evaluate(*m_rules, marks), record);
        }
        sessionwriter::Stored stored;
        if (isNew) {
            stored = sessionwriter::append(m_path, record, now);
            noteRolledBack(stored.rolledBack, stored.journalSetAside);
        } else {
            TScheda seen = m_read;
            for (;;) {
                stored = sessionwriter::overwrite(m_path, m_position, record, now, &seen);
                noteRolledBack(stored.rolledBack, stored.journalSetAside);
                if (!stored.conflict)
                    break;
                const ConflictAnswer answer = m_conflictGuard ? m_conflictGuard() : ConflictAnswer::Stay;
                if (answer == ConflictAnswer::Overwrite) {
                    // Over the version the user was told about, and only that one.
                    seen = stored.theirs;
                    continue;
                }
                if (answer == ConflictAnswer::ShowTheirs)
                    show(stored.theirs, m_position);
                result.outcome = SaveResult::Outcome::Kept;
                return result;
            }
        }
        result.outcome = SaveResult::Outcome::Stored;
        result.number = stored.number;
        result.appended = isNew;
        result.backupFailed = stored.backupFailed;
        result.logFailed = stored.logFailed;
        m_read = record;
        setPosition(stored.number);
        if (m_rules) {
            // The fields show the computed total and flag as stored.
            emit recordShown(record, stored.number);
            m_shown.remember(m_fields ? m_fields() : record);
        } else {
            m_shown.remember(record);
        }
        announceRollback();
    } catch (const SessionError &) {
        result.outcome = SaveResult::Outcome::Failed;
    }
    return result;
}

void EditorSession::show(const TScheda &record, qint64 number)
{
    m_position = number;
    m_read = record;
    emit recordShown(record, number);
    // What the fields hold once filled: a stored text the fields show otherwise
    // (line breaks, a flag other than "Sì" / "No") is no edit of the user's.
    m_shown.remember(m_fields ? m_fields() : record);
    announceRollback();
}

void EditorSession::announceRollback()
{
    if (m_rolledBack)
        emit rolledBack(SessionFile::rollbackNotice());
    if (m_setAside)
        emit rolledBack(SessionFile::setAsideNotice());
    m_rolledBack = false;
    m_setAside = false;
}

void EditorSession::setPosition(qint64 number)
{
    if (m_position == number)
        return;
    m_position = number;
    emit positionChanged(number);
}
