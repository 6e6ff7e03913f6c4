#pragma once

#include <QString>

struct Services;
class QWidget;

// What every help button, information and splash icon and web link does.
namespace help
{

// Opens the help window on a topic, modally over parent.
void openTopic(Services &services, QWidget *parent, const QString &topicTitle);

// Opens the information window, modally.
void openInfo(Services &services, QWidget *parent);

// Opens the splash window, modally, centred on parent.
void openSplash(Services &services, QWidget *parent);

// Opens the maker's web site in the desktop's browser.
void openWebSite(Services &services);

} // namespace help
