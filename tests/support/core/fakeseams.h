#pragma once

#include "common/clock.h"
#include "common/desktopshell.h"

#include <QList>
#include <QUrl>

// The seams of the core library that need no window: the desktop's "open" and the clock.

class FakeDesktopShell : public DesktopShell
{
public:
    void open(const QUrl &url) override { opened.append(url); }
    QList<QUrl> opened;
};

class FixedClock : public Clock
{
public:
    explicit FixedClock(QDate date = QDate(2026, 12, 9)) : date(date) {}
    QDate today() const override { return date; }
    QDateTime now() const override { return QDateTime(date, QTime(10, 30)); }
    QDate date;
};
