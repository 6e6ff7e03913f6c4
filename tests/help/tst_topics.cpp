/*
 * Checks the help text table in helptopics: which run of numbered paragraphs each titled topic
 * spans, how find matches titles, that every paragraph is a single trimmed line, and that
 * paragraph 17 names the password the shipped store holds. topicTable splits text(topic) on the CR
 * LF CR LF separator and compares each part with paragraph(n). initialPasswordInParagraph17 cuts
 * the quoted word out of paragraph 17 and compares it with what passwordstore reads from the
 * assets folder of the source tree.
 */
#include "access/passwordstore.h"
#include "help/helptopics.h"
#include "support/core/files.h"

#include <QRegularExpression>
#include <QTest>

class TestTopics : public QObject
{
    Q_OBJECT
private slots:
    void topicTable_data();
    void topicTable();
    void findIsExact();
    void paragraphsAreSingleLines();
    void initialPasswordInParagraph17();
};

void TestTopics::topicTable_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("added"); // a paragraph after the run, 0 for none
    QTest::newRow("start screen") << "Uno sguardo a Sintarel" << 1 << 20 << 0;
    QTest::newRow("sessions") << "Gestione sessioni d'esame" << 3 << 13 << 0;
    // The rankings topic runs from 14 to 16 and then adds paragraph 25, so it holds four
    // paragraphs, not three.
    QTest::newRow("rankings") << "Visualizzazione graduatorie" << 14 << 16 << 25;
    QTest::newRow("export") << "Esportazione archivio candidati esaminati in Microsoft Excel" << 21 << 24
                            << 0;
    QTest::newRow("final ranking") << "Graduatoria finale di un concorso" << 28 << 31 << 0;
    QTest::newRow("competition rules") << "Regole del concorso" << 32 << 36 << 0;
}

// Each topic is its run of paragraphs joined by CR LF CR LF: no empty line
// before the first paragraph or after the last, exactly one between two.
void TestTopics::topicTable()
{
    QFETCH(QString, title);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, added);

    const helptopics::Topic *topic = helptopics::find(title);
    QVERIFY(topic);
    QCOMPARE(topic->title, title);

    const QString text = helptopics::text(*topic);
    // Rankings: 16 - 14 + 1 + 1 = 4 parts; the start screen, 1 to 20 with nothing added, gives 20
    // parts.
    const int count = last - first + 1 + (added > 0 ? 1 : 0);
    QVERIFY(text.startsWith(helptopics::paragraph(first)));
    // With a paragraph added, the text ends on that one rather than on last.
    QVERIFY(text.endsWith(helptopics::paragraph(added > 0 ? added : last)));
    const QStringList parts = text.split(QStringLiteral("\r\n\r\n"));
    QCOMPARE(parts.size(), count);
    // Only the run is compared index by index; the added paragraph is covered by the endsWith
    // check above.
    for (int n = first; n <= last; ++n)
        QCOMPARE(parts.at(n - first), helptopics::paragraph(n));
    // The only line breaks are the separators.
    QCOMPARE(text.count(QLatin1Char('\r')), 2 * (count - 1));
    // For rankings, four parts give three separators, so 6 CRs and 6 LFs.
    QCOMPARE(text.count(QLatin1Char('\n')), 2 * (count - 1));
}

void TestTopics::findIsExact()
{
    // Seven topics, though topicTable_data lists six; the backup topic is checked here only
    // through its first paragraph, 26.
    QCOMPARE(helptopics::topics().size(), 7);
    QCOMPARE(helptopics::find(helptopics::backupTitle())->first, 26);
    QCOMPARE(helptopics::find(helptopics::rulesTitle())->first, 32);
    // find matches exactly: different case, a trailing blank or an empty title all give null.
    QVERIFY(!helptopics::find(QStringLiteral("uno sguardo a sintarel")));
    QVERIFY(!helptopics::find(QStringLiteral("Uno sguardo a Sintarel ")));
    QVERIFY(!helptopics::find(QString()));
    QCOMPARE(helptopics::find(helptopics::sessionTitle())->first, 3);
    QCOMPARE(helptopics::find(helptopics::rankingTitle())->first, 14);
    QCOMPARE(helptopics::find(helptopics::exportTitle())->first, 21);
    QCOMPARE(helptopics::find(helptopics::startTitle())->first, 1);
}

void TestTopics::paragraphsAreSingleLines()
{
    // Any ASCII control character, CR, LF and tab included, would add line breaks that
    // topicTable's separator count does not allow for.
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1F]"));
    for (int n = 1; n <= helptopics::kParagraphCount; ++n) {
        const QString &p = helptopics::paragraph(n);
        QVERIFY2(!p.isEmpty(), qPrintable(QString::number(n)));
        QVERIFY2(!p.contains(control), qPrintable(QString::number(n)));
        // No leading or trailing whitespace, because text() joins paragraphs with nothing but the
        // separator.
        QVERIFY2(p == p.trimmed(), qPrintable(QString::number(n)));
    }
    // Spot checks on accented letters and apostrophes, first and last words.
    QVERIFY(helptopics::paragraph(1).startsWith(QStringLiteral("Sintarel è un software facile")));
    // "E'" with an apostrophe is the expected spelling, not an accented capital.
    QVERIFY(helptopics::paragraph(2).contains(QStringLiteral("E' possibile visualizzare")));
    QVERIFY(
        helptopics::paragraph(3).startsWith(QStringLiteral("Il pulsante Crea nuova sessione dà accesso")));
    QVERIFY(helptopics::paragraph(13).endsWith(QStringLiteral("Libre Office o Microsoft Office).")));
    QVERIFY(helptopics::paragraph(20).endsWith(QStringLiteral("praticamente nulli.")));
    QCOMPARE(helptopics::paragraph(23),
             QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso "
                            "assegnandogli un nome qualsiasi."));
    QVERIFY(helptopics::paragraph(24).startsWith(QStringLiteral("I pulsanti Salva XLSX e Salva CSV")));
    QVERIFY(helptopics::paragraph(24).contains(QStringLiteral("Importa candidati")));
}

// The help tells a new user the password the installed store really holds.
void TestTopics::initialPasswordInParagraph17()
{
    const QString p = helptopics::paragraph(17);
    QVERIFY(p.startsWith(QStringLiteral("L'accesso al software è protetto da una password aggiornabile")));
    QVERIFY(p.endsWith(QStringLiteral(", bisogna utilizzare la parola chiave \"pomodorigialli\" "
                                      "(scritta senza le virgolette).")));
    // Exactly two double quotes, so the first and second enclose the password and nothing else can
    // be cut out below.
    QCOMPARE(p.count(QLatin1Char('"')), 2);

    const int open = p.indexOf(QLatin1Char('"'));
    // The length is the second quote's index minus the first's minus one: with quotes at 10 and
    // 25, mid(11, 14) takes the 14 characters between them.
    const QString quoted = p.mid(open + 1, p.indexOf(QLatin1Char('"'), open + 1) - open - 1);
    const QString stored = passwordstore::read(sourceDir() + QStringLiteral("/assets/"));
    // The quoted word goes through normalise before the comparison, so the store is expected to
    // hold the normalised form of what the user types.
    QCOMPARE(passwordstore::normalise(quoted), stored);
}

QTEST_GUILESS_MAIN(TestTopics)
#include "tst_topics.moc"
