#pragma once

struct Services;
class QWidget;

// "Cartella delle sessioni…": another data folder, for instance a shared folder
// on the office server where every examiner's copy keeps its sessions.
namespace folderchoice
{

// Asks for an existing folder and makes it the data folder, remembered for the
// next runs. A folder that is not there or cannot be written is refused with a
// message; where its locks do not work, the user is asked as before a first
// write; one with another password asks before it is taken. A folder without a
// password store gets a copy of the one in use. True when the folder changed;
// on any refusal the previous folder stays.
bool choose(Services &services, QWidget *parent);

} // namespace folderchoice
