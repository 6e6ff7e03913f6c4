/*
 * Takes the manual's pictures by building the real program over a temporary folder and driving its
 * windows without a user. grabAll writes two sample session files, builds an AppContext whose
 * messages, desktop and clock are replaced by the quiet classes defined here, and then takes each
 * picture inside attempt, so one failure is logged and the rest still run. Ordinary windows are
 * shown, grabbed and hidden by grabShown. Windows that a click opens modally are caught by
 * ModalCatcher, whose timer also closes any modal window nobody asked for. load reads the saved
 * PNG files back, keyed by name.
 */
#include "screens.h"

#include "archive/record.h"
#include "archive/sessionfile.h"
#include "common/Messages.h"
#include "common/clock.h"
#include "common/desktopshell.h"
#include "help/Guida.h"
#include "help/Info.h"
#include "help/Splash.h"
#include "help/helptopics.h"
#include "session/competitionstore.h"
#include "session/editorsession.h"
#include "shell/AppContext.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <memory>

namespace
{

// A function-local static, so the stderr stream is created on first use and shared by every log
// line below.
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// No message box may stop an unattended build: each is noted and answered No.
class QuietMessages : public Messages
{
public:
    bool show(Kind, const QString &text, QWidget *) override
    {
        err() << "manual: message while taking pictures: " << text << Qt::endl;
        // Returning false is the No answer, so any question a window asks while the pictures are
        // taken is declined.
        return false;
    }
};

// Opening a link does nothing, so a window's help or link buttons never start an outside program
// during the run.
class NoDesktop : public DesktopShell
{
public:
    void open(const QUrl &) override {}
};

// A fixed date and time, so any date a pictured window shows is the same on every run.
class ManualClock : public Clock
{
public:
    QDate today() const override { return QDate(2026, 6, 15); }
    QDateTime now() const override { return QDateTime(today(), QTime(10, 30)); }
};

// One sample record; writeSession copies each text field into the TScheda field it names, and
// eligible into setEligible.
struct Candidate {
    const char *name;
    const char *code;
    const char *from;
    const char *details;
    const char *score;
    const char *notes;
    bool eligible;
};

// Invented people for the sample sessions.
const Candidate kCandidates[] = {
    {"Bianchi Laura", "BNCLRA90C41F205X", "Milano",
     "Prova scritta: 28/30. Colloquio: contabilità pubblica, ottima esposizione.", "92,50",
     "Disponibile da settembre.", true},
    {"Esposito Marco", "SPSMRC88H12F839K", "Napoli",
     "Prova scritta: 24/30. Colloquio: diritto amministrativo.", "78,00", "", true},
    {"Ferrari Giulia", "FRRGLI92E55A944T", "Bologna",
     "Prova scritta: 26/30. Colloquio: gestione documentale e protocollo.", "85,25", "Ottime referenze.",
     true},
    {"Romano Andrea", "RMNNDR85T03H501M", "Roma", "Prova scritta: 17/30.", "54,00", "Da riconvocare.", false},
    {"Colombo Sara", "CLMSRA94A62L219P", "Torino", "Prova scritta: 27/30. Colloquio: informatica di base.",
     "88,75", "", true},
    {"Ricci Davide", "RCCDVD91M20G273W", "Palermo", "Prova scritta: 21/30. Colloquio: lingua inglese.",
     "69,50", "", true},
    {"Marino Chiara", "MRNCHR87P48D612Z", "Firenze", "Prova scritta: 19/30.", "58,00", "", false},
    {"Greco Luca", "GRCLCU93S07L736B", "Venezia",
     "Prova scritta: 29/30. Colloquio: organizzazione degli uffici.", "95,00", "Primo classificato.", true},
};

// Writes the first count entries of kCandidates as records of a new session file; count must not
// exceed the size of kCandidates.
void writeSession(const QString &path, int count)
{
    SessionFile file(path);
    for (int i = 0; i < count; ++i) {
        const Candidate &c = kCandidates[i];
        TScheda r = TScheda::blank();
        r.setText(TScheda::Field::Concorrente, QString::fromUtf8(c.name));
        r.setText(TScheda::Field::Responsabile, QString::fromUtf8(c.code));
        r.setText(TScheda::Field::Telefono, QString::fromUtf8(c.from));
        r.setText(TScheda::Field::Email, QStringLiteral("15/06/2026"));
        r.setText(TScheda::Field::Gare, QString::fromUtf8(c.details));
        r.setText(TScheda::Field::Punteggio, QString::fromUtf8(c.score));
        r.setText(TScheda::Field::Note, QString::fromUtf8(c.notes));
        r.setEligible(c.eligible);
        file.append(r);
    }
    // Closed explicitly after the last append, before the program reads the file.
    file.close();
}

// Finds a window the AppContext has already created, by object name; it returns nullptr if none
// matches, and every attempt then yields a null image, which is logged as a missing picture.
QWidget *topLevel(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

// Three passes let events that are posted while earlier events are handled, such as layout and
// paint after a show, run before a grab.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A window that fills the screen is pictured around its content panel, with
// a strip of its background, so the picture isn't mostly background.
QImage picture(QWidget *w)
{
    const QImage whole = w->grab().toImage();
    // Only a direct child named panContenuto counts; a window without one is pictured whole.
    const auto *panel = w->findChild<QWidget *>(QStringLiteral("panContenuto"), Qt::FindDirectChildrenOnly);
    if (!panel)
        return whole;
    // The 16-pixel margin is clipped to the grab: a panel at (100, 50) sized 800x600 gives (84,
    // 34) sized 832x632, cut to the image if it reaches past an edge.
    const QRect around = panel->geometry().adjusted(-16, -16, 16, 16).intersected(whole.rect());
    return around.isValid() ? whole.copy(around) : whole;
}

// Takes pictures of modal windows: a window some click opens modally is
// pictured under the name given for it, then closed; a modal window nobody
// asked for is closed so nothing waits for a user.
class ModalCatcher : public QObject
{
public:
    // The timer runs for the catcher's whole life, so every modal window that opens while it
    // exists is swept within about 30 ms.
    ModalCatcher()
    {
        m_timer.setInterval(30);
        connect(&m_timer, &QTimer::timeout, this, &ModalCatcher::sweep);
        m_timer.start();
    }

    // Runs trigger; the first modal window it opens is pictured.
    QImage catchModal(const std::function<void()> &trigger)
    {
        m_wanted = true;
        m_caught = QImage();
        // A click that opens a modal window blocks inside its nested event loop; the timer fires
        // there, sweep pictures and closes the window, and only then does trigger return.
        trigger();
        // Cleared even when nothing was caught, so a later unrequested modal window is closed
        // rather than pictured; m_caught then stays null and attempt reports the missing picture.
        m_wanted = false;
        return m_caught;
    }

private:
    void sweep()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;
        // Only the first modal window after catchModal is pictured, because m_wanted is cleared at
        // once; a message box the window raises afterwards is simply closed.
        if (m_wanted) {
            settle();
            m_caught = picture(w);
            m_wanted = false;
        } else {
            err() << "manual: closing window " << w->objectName() << Qt::endl;
        }
        // close can be refused by the window; hiding it still ends a modal event loop, so the
        // click that opened it returns.
        w->close();
        if (w->isVisible())
            w->hide();
    }

    QTimer m_timer;
    bool m_wanted = false;
    QImage m_caught;
};

// Shows, grabs and hides again, leaving the window hidden as it was found; a null window gives a
// null image.
QImage grabShown(QWidget *w)
{
    if (!w)
        return QImage();
    w->show();
    settle();
    QImage image = picture(w);
    w->hide();
    settle();
    return image;
}

// Runs one picture's steps; a failure leaves that picture out.
void attempt(const QString &folder, const QString &name, const std::function<QImage()> &take)
{
    try {
        const QImage image = take();
        // A grab narrower than 50 pixels is treated as a failed picture, like a null one, and no
        // file is written.
        if (image.isNull() || image.width() < 50)
            err() << "manual: no picture of " << name << Qt::endl;
        else
            image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    } catch (const std::exception &e) {
        err() << "manual: no picture of " << name << ": " << e.what() << Qt::endl;
    } catch (...) {
        err() << "manual: no picture of " << name << Qt::endl;
    }
}

// findChild searches all descendants, not only direct children; a null window gives nullptr.
template <typename T> T *child(QWidget *w, const char *name)
{
    return w ? w->findChild<T *>(QLatin1String(name)) : nullptr;
}

// Does nothing when the button is missing, so the step that follows just finds no window to
// picture.
void click(QWidget *w, const char *name)
{
    if (auto *b = child<QAbstractButton>(w, name))
        b->click();
}

// Selects the list entry that begins with text (the first entry if none does).
void select(QAbstractItemView *view, const QString &text)
{
    // An empty or model-less view is left untouched.
    if (!view || !view->model() || view->model()->rowCount() == 0)
        return;
    // The first row is the fallback when no entry begins with text.
    QModelIndex chosen = view->model()->index(0, 0);
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex i = view->model()->index(row, 0);
        if (i.data().toString().startsWith(text)) {
            chosen = i;
            break;
        }
    }
    // Both the current index and the selection are set, so the entry is marked as selected and not
    // only focused.
    view->setCurrentIndex(chosen);
    if (view->selectionModel())
        view->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
}

} // namespace

namespace screens
{

// Files are keyed by the name before the first dot: "merito.png" is stored under "merito". Files
// that don't load as images are skipped.
QMap<QString, QImage> load(const QString &folder)
{
    QMap<QString, QImage> pictures;
    const QDir dir(folder);
    for (const QString &file : dir.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        const QImage image(dir.filePath(file));
        if (!image.isNull())
            pictures.insert(QFileInfo(file).completeBaseName(), image);
    }
    return pictures;
}

// QTemporaryDir removes the folder when it goes out of scope; app and catcher are declared after
// it and so are destroyed first, while the folder still exists.
void grabAll(const QString &pictures)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return;
    // folder ends with a slash, so file names are appended directly.
    const QString folder = dir.path() + QLatin1Char('/');
    const QString sessionName = QStringLiteral("Concorso impiegati amministrativi 2026");
    const QString sessionPath = folder + sessionName + QStringLiteral(".vai");
    try {
        // A failure is only logged: the windows are still pictured, though their session lists may
        // then be empty.
        writeSession(sessionPath, int(std::size(kCandidates)));
        writeSession(folder + QStringLiteral("Esami di qualifica giugno 2026.vai"), 3);
    } catch (const std::exception &e) {
        err() << "manual: sample sessions: " << e.what() << Qt::endl;
    }

    // The AppContext receives these services by move, so everything it builds sees the temporary
    // folder and the quiet messages, desktop and clock.
    AppServices services;
    services.dataFolder = folder;
    services.messages = std::make_unique<QuietMessages>();
    services.shell = std::make_unique<NoDesktop>();
    services.clock = std::make_unique<ManualClock>();
    std::unique_ptr<AppContext> app;
    try {
        app = std::make_unique<AppContext>(std::move(services));
    } catch (const std::exception &e) {
        err() << "manual: the program's windows could not be created: " << e.what() << Qt::endl;
        return;
    }
    // Created after the program's windows and before any picture, so every modal window opened
    // below is swept.
    ModalCatcher catcher;

    attempt(pictures, QStringLiteral("login"), [] { return grabShown(topLevel("frmPassword")); });
    attempt(pictures, QStringLiteral("avvio"), [] { return grabShown(topLevel("frmAvvio")); });
    attempt(pictures, QStringLiteral("crea"), [] { return grabShown(topLevel("frmCreaArchivio")); });
    attempt(pictures, QStringLiteral("elenco"), [&] {
        QWidget *w = topLevel("frmApriArchivio");
        if (!w)
            return QImage();
        // Selection happens after show and settle, once the window has its entries, and grabShown
        // then shows the already visible window again and grabs it.
        w->show();
        settle();
        select(child<QAbstractItemView>(w, "lstFiles"), sessionName);
        return grabShown(w);
    });

    // The editor on the last candidate of the sample session, and the export
    // window its Excel button opens.
    QWidget *editor = topLevel("frmTorneo");
    attempt(pictures, QStringLiteral("editor"), [&] {
        if (!editor)
            return QImage();
        // The sample session is opened before the editor is shown, so the editor has records to
        // step through.
        app->session().open(sessionPath, sessionName);
        editor->show();
        settle();
        click(editor, "cmdUltimo");
        return grabShown(editor);
    });
    attempt(pictures, QStringLiteral("export"), [&] {
        if (!editor)
            return QImage();
        // Shown again, since grabShown hid the editor after the previous picture.
        editor->show();
        settle();
        // The image is whatever modal window the cmdExcel click opens.
        QImage image = catcher.catchModal([&] { click(editor, "cmdExcel"); });
        editor->hide();
        return image;
    });

    // The ranking selection with the sample session chosen, and its merit ranking.
    QWidget *selection = topLevel("frmApriClassifica");
    attempt(pictures, QStringLiteral("selezione"), [&] {
        if (!selection)
            return QImage();
        selection->show();
        settle();
        select(child<QAbstractItemView>(selection, "lstFiles"), sessionName);
        return grabShown(selection);
    });
    attempt(pictures, QStringLiteral("merito"), [&] {
        if (!selection)
            return QImage();
        selection->show();
        settle();
        // The entry is chosen again here because the window is shown anew after grabShown hid it.
        select(child<QAbstractItemView>(selection, "lstFiles"), sessionName);
        QImage image = catcher.catchModal([&] { click(selection, "btnExcel"); });
        selection->hide();
        return image;
    });

    // The rules window of the editor's Concorso button, over rules of two written
    // tests and an oral (stored last: they recompute the sample's totals).
    attempt(pictures, QStringLiteral("regole"), [&] {
        if (!editor)
            return QImage();
        // Three tests and three commissioners; the numbers are passed to storeRules exactly as
        // written.
        competition::Rules rules;
        rules.tests = {{QStringLiteral("Prima prova scritta"), competition::TestKind::Scritta, 3000, 2100},
                       {QStringLiteral("Seconda prova scritta"), competition::TestKind::Scritta, 3000, 2100},
                       {QStringLiteral("Prova orale"), competition::TestKind::Orale, 3000, 2100}};
        rules.commissioners = 3;
        competitionstore::storeRules(sessionPath, rules, QDateTime(QDate(2026, 6, 15), QTime(10, 30)));
        editor->show();
        settle();
        QImage image = catcher.catchModal([&] { click(editor, "cmdConcorso"); });
        editor->hide();
        return image;
    });

    attempt(pictures, QStringLiteral("guida"), [&] {
        // These windows are built on the stack for one picture each and destroyed when the lambda
        // returns.
        TfrmGuida frmGuida(*app);
        const helptopics::Topic &topic = helptopics::topics().first();
        frmGuida.showTopic(topic.title, helptopics::text(topic));
        return grabShown(&frmGuida);
    });
    attempt(pictures, QStringLiteral("info"), [&] {
        TfrmInfo frmInfo(*app);
        return grabShown(&frmInfo);
    });
    attempt(pictures, QStringLiteral("splash"), [&] {
        TfrmSplash frmSplash(*app);
        return grabShown(&frmSplash);
    });
}

} // namespace screens
