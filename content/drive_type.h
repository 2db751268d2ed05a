// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

namespace zorna {

// The kinds of drive the lesson tells apart. Files are written only on a
// removable or a fixed drive.
enum Drive_Type : int {
    Drive_Undetermined = 0,
    Drive_Removable = 1,
    Drive_Fixed = 2,
    Drive_Network = 3,
    Drive_Cd_Rom = 4,
    Drive_Ram_Disk = 5,
};

// Asks the file system what kind of drive holds the folder.
int Drive_Type_Of(const QString& folder);

// The type of the drive that holds the current directory (not the program's
// own folder). Tests replace the question with their own answer.
int Current_Drive_Type();
using Drive_Type_Provider = std::function<int(const QString& absolute_folder)>;
void Set_Drive_Type_Provider(Drive_Type_Provider provider); // empty: ask the file system

inline bool Files_May_Be_Written(int drive_type) {
    return drive_type == Drive_Removable || drive_type == Drive_Fixed;
}

} // namespace zorna
