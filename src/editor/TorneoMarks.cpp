#include "editor/Torneo.h"

#include "archive/savetexts.h"
#include "common/ImageButton.h"
#include "common/Messages.h"
#include "common/Services.h"
#include "common/clock.h"
#include "competition/marks.h"
#include "editor/ConflictQuestion.h"
#include "editor/VotiCandidato.h"
#include "editor/markstexts.h"
#include "session/competitionstore.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <memory>

// The editor with a competition's rules: the total and the flag come from the
// marks, so the fields that hold them are only shown.

void TfrmTorneo::checkCompetition()
{
    const EditorSession::CompetitionCheck check = m_session.loadCompetition(services().clock.now());
    if (!check.problem.isEmpty())
        services().messages.warning(this, check.problem);
    if (check.mended > 0) {
        QString notice = markstexts::mended(check.mended);
        if (check.backupFailed)
            notice += QStringLiteral("\r\n\r\n") + savetexts::kBackupFailed;
        if (check.logFailed)
            notice += QStringLiteral("\r\n\r\n") + savetexts::kLogFailed;
        services().messages.information(this, notice);
    }
}

void TfrmTorneo::showRules()
{
    const bool computed = m_session.rules().has_value();
    txtPunteggio->setReadOnly(computed);
    chkIdoneo->setEnabled(!computed);
    btnCalcolatrice->setEnabled(!computed);
    lblCalcolato->setVisible(computed);
    lblCalcolatoIdoneo->setVisible(computed);
    lblVotiMancanti->setVisible(computed);
    cmdVoti->setVisible(computed);
    // Alone in its group, Concorso stands in the middle of it.
    cmdConcorso->move(computed ? kConcorsoX : kConcorsoX + (cmdVoti->x() - kConcorsoX) / 2, cmdConcorso->y());
    if (!computed)
        lblVotiMancanti->clear();
}

void TfrmTorneo::showMissingMarks(qint64 number)
{
    const auto &rules = m_session.rules();
    if (!rules)
        return;
    QString note;
    if (number > 0) {
        try {
            QByteArray slot;
            QString damaged;
            const competition::CandidateMarks marks =
                competitionstore::loadMarks(m_session.path(), number, &slot, &damaged);
            note = damaged.isEmpty() ? competition::missingText(*rules, competition::evaluate(*rules, marks))
                                     : damaged;
        } catch (const SessionError &) {
            // The record itself was just read; its marks show again with the next one.
        }
    }
    lblVotiMancanti->setText(note);
}

void TfrmTorneo::cmdVotiClick()
{
    if (!m_session.rules()) {
        services().messages.information(this, markstexts::kNoRules);
        return;
    }
    if (m_session.position() == 0) {
        services().messages.information(this, markstexts::kSaveFirst);
        return;
    }
    // The marks window stores the record as it is on disk: typing still in the
    // fields is saved (or dropped) first.
    if (!mayLeaveRecord())
        return;
    const qint64 number = m_session.position();
    bool stored = false;
    {
        auto window = std::make_unique<TfrmVotiCandidato>(services(), m_session.path(), *m_session.rules(),
                                                          number, this);
        window->exec();
        stored = window->stored();
    }
    // The record now holds the computed total: show it as stored.
    if (stored) {
        try {
            m_session.recall(number);
        } catch (const SessionError &) {
            reportAccessFailure(false);
        }
    }
}
