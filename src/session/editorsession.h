#pragma once

#include "archive/record.h"
#include "competition/competition.h"
#include "session/navigation.h"
#include "session/shownrecord.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The open session of the editor: the session file's path and name, the number
// of the record shown (0 for a new record not stored yet) and whether the
// editor's fields hold edits since it was shown or stored. Paging, recalls and
// Save go through it; the editor window shows what it announces, the lists and
// printouts ask it for the path and the record number.
class EditorSession : public QObject
{
    Q_OBJECT
public:
    // The record the editor's fields hold now, as Save would store it.
    using FieldsSource = std::function<TScheda()>;
    // Asked before unsaved edits would be replaced; true when the caller may go
    // on (the edits were saved, or the user chose to drop them).
    using LeaveGuard = std::function<bool()>;

    // What to do when the record shown was changed by another user since it was
    // read: store over their version, show theirs (the edits are dropped), or stay.
    enum class ConflictAnswer { Overwrite, ShowTheirs, Stay };
    using ConflictGuard = std::function<ConflictAnswer()>;

    explicit EditorSession(QObject *parent = nullptr);

    void setFieldsSource(FieldsSource source) { m_fields = std::move(source); }
    void setLeaveGuard(LeaveGuard guard) { m_guard = std::move(guard); }
    // Without a guard a conflict keeps the other user's version and stays.
    void setConflictGuard(ConflictGuard guard) { m_conflictGuard = std::move(guard); }

    // Makes `path` (trimmed) the open session, called `name`. Shows nothing:
    // the editor starts a new record when it is shown.
    void open(const QString &path, const QString &name);

    const QString &path() const { return m_path; }

    // The open session's competition rules; none for a session without rules
    // (the editor then works as it always has) or whose rules file was refused.
    const std::optional<competition::Rules> &rules() const { return m_rules; }

    struct CompetitionCheck {
        QString problem;   // the rules file was refused (another session's, damaged)
        qint64 mended = 0; // records whose total or flag disagreed with their marks
        bool backupFailed = false;
        bool logFailed = false;
    };
    // Reads the session's rules. With rules, the records whose total or flag
    // disagree with their marks (a crash between the two files) are written
    // again from their marks, as one logged change. Called when the session is
    // opened and after its rules were stored.
    CompetitionCheck loadCompetition(const QDateTime &now);
    const QString &name() const { return m_name; }
    // 1-based number of the stored record shown; 0 for a new record.
    qint64 position() const { return m_position; }
    // The number as the editor shows it: empty for a new record.
    QString positionText() const;

    // Whether the fields hold edits made since the record was shown or stored.
    bool hasUnsavedChanges() const;
    // True when nothing would be lost, or the leave guard lets the caller go on.
    bool mayLeaveRecord();

    // A new record: empty texts, `today` as the exam date, score "0,00", not eligible.
    void startNew(const QDate &today);

    enum class PageResult {
        Shown,  // another record is shown
        Stayed, // nothing to do (the first or last record already shown)
        Empty,  // the session holds no record
        Kept,   // unsaved edits were kept: the guard said stay
        Failed, // the session file could not be read
    };
    PageResult page(navigation::Command command);

    // Reads stored record `number` (1-based) and shows it; false, showing
    // nothing, when there is no such record. With `line`, the list line the
    // record gave when a list was filled: when record `number` no longer gives
    // it (the file changed since), the last record whose line, trimmed, equals
    // it is shown instead. Throws SessionError when the file cannot be read.
    bool recall(qint64 number, const std::optional<QString> &line = std::nullopt);
    // Shows `record`, read already by the caller, as record `number` (0 for a new one).
    void show(const TScheda &record, qint64 number);

    // A read of this session's file made elsewhere (a list of its records)
    // undid an unfinished save: the user is told with the next record shown or
    // stored, as when the session's own reads find one.
    void noteRolledBack(bool rolledBack, bool setAside = false)
    {
        m_rolledBack = m_rolledBack || rolledBack;
        m_setAside = m_setAside || setAside;
    }

    struct SaveResult {
        enum class Outcome {
            Stored,  // written: over the record shown, or appended as a new one
            Missing, // a required text is empty; nothing was written
            Failed,  // the session file could not be written
            Kept,    // another user changed the record: nothing written (theirs shown, or stay)
        };
        Outcome outcome = Outcome::Failed;
        TScheda::Field missing = TScheda::Field::Concorrente; // for Missing
        qint64 number = 0;                                    // the record stored
        bool appended = false;                                // a new record
        bool backupFailed = false;                            // stored all the same
        bool logFailed = false;                               // stored all the same
    };
    // Stores `record` over the record shown, or appends it for a new record,
    // through the session writer, dated `now`. With rules, the score field and
    // the flag are not the user's: they are computed from the candidate's marks
    // as stored now (none for a new record), and the record is shown again as
    // stored. Over a stored record, the record
    // on disk must still be the one read when it was shown; if another user
    // changed it meanwhile the conflict guard decides, and Overwrite stores over
    // the version just found only (a third change is asked about again).
    SaveResult save(const TScheda &record, const QDateTime &now);

signals:
    // A record was put before the user: fill the fields from it. number 0 is a
    // new record.
    void recordShown(const TScheda &record, qint64 number);
    // The record number changed without a new record shown (a new record stored,
    // an empty session found).
    void positionChanged(qint64 number);
    // Another session was opened.
    void sessionChanged();
    // The competition's rules were read: the session has rules now, or none.
    void rulesChanged();
    // Opening the session file undid a save that a crash or a killed program left
    // unfinished: tell the user once.
    void rolledBack(const QString &notice);

private:
    void setPosition(qint64 number);
    void announceRollback();

    QString m_path;
    QString m_name;
    std::optional<competition::Rules> m_rules;
    qint64 m_position = 0;
    ShownRecord m_shown;
    TScheda m_read = TScheda::blank(); // the stored bytes of the record shown, as read
    FieldsSource m_fields;
    LeaveGuard m_guard;
    ConflictGuard m_conflictGuard;
    bool m_rolledBack = false; // an unfinished save was undone, the user not told yet
    bool m_setAside = false;   // a journal of another state of the session was put aside, not told yet
};
