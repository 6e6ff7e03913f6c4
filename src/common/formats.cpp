/*
 * Turns dates and decimals to and from the program's fixed text forms, and sets the Qt and C
 * locales the rest of the program relies on.
 */
#include "common/formats.h"

#include "common/text.h"

#include <QLocale>

#include <clocale>
#include <cmath>

namespace formats
{

QString date(const QDate &d)
{
    if (!d.isValid())
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QDate parseDate(const QString &s)
{
    const QStringList parts = text::trimmed(s).split(kDateSeparator);
    if (parts.size() != 3)
        return QDate();
    bool okD = false, okM = false, okY = false;
    const int d = parts[0].toInt(&okD);
    const int m = parts[1].toInt(&okM);
    const int y = parts[2].toInt(&okY);
    // A two-digit year is refused; a day or month out of range makes QDate invalid, so
    // "31/02/2026" also gives an invalid date.
    if (!okD || !okM || !okY || parts[2].size() != 4)
        return QDate();
    return QDate(y, m, d);
}

QString decimal(double value, int decimals)
{
    QString s = QString::number(value, 'f', decimals);
    // True when every character except the sign and the point is a zero, as in "-0.00".
    if (s.startsWith(u'-') && s.count(u'0') == s.size() - 1 - (s.contains(u'.') ? 1 : 0))
        s.remove(0, 1); // "-0,00" reads badly
    s.replace(u'.', kDecimalSeparator);
    return s;
}

bool parseDecimal(const QString &s, double *value)
{
    QString t = text::trimmed(s);
    if (t.isEmpty())
        return false;
    // Comma and point together count as one separator, so "1.234,5" is refused rather than
    // misread.
    if (t.count(kDecimalSeparator) + t.count(u'.') > 1)
        return false;
    t.replace(kDecimalSeparator, u'.');
    for (QChar c : t) {
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.' && c != u'-' && c != u'+')
            return false;
    }
    bool ok = false;
    // The C locale decides where a sign may stand; a null value pointer makes the call only check
    // the text.
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}

void installProgramLocale()
{
    QLocale locale(QLocale::Italian, QLocale::Italy);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(locale);
}

void keepCNumbers()
{
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace formats
