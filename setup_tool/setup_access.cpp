// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_access.h"

#include "answers_view.h"
#include "setup_window.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

namespace zorna::setup {

void Name_Setup_Controls(Setup_Window& window) {
    window.Folder_Edit->setAccessibleName(QStringLiteral("Папка на класа"));
    for (const Switch_Info& info : Switch_Table())
        window.Switch_Boxes[info.Number - 1]->setAccessibleName(
            QStringLiteral("Превключвател %1: %2").arg(info.Number).arg(info.Effect));
    window.Existing_Tasks->setAccessibleName(QStringLiteral("Задачи в урока за този клас"));
    window.Listed_Tasks->setAccessibleName(
        QStringLiteral("Задачи в списъка при отваряне на задачите"));
    for (int t = 1; t <= window.Levels.size(); ++t) {
        window.Levels[t - 1]->setAccessibleName(QStringLiteral("Ниво на задача %1").arg(t));
        window.Guidance_Delays[t - 1]->setAccessibleName(
            QStringLiteral("Указание след, в секунди, задача %1").arg(t));
        window.Time_Limits[t - 1]->setAccessibleName(
            QStringLiteral("Време в секунди, задача %1").arg(t));
    }
    window.All_Times->setAccessibleName(QStringLiteral("Време за всяка задача, в минути"));
    window.All_Guidance->setAccessibleName(
        QStringLiteral("Указание след, в минути, за всяка задача"));
    window.All_Speeds->setAccessibleName(QStringLiteral("Скорост на четене за всички редове"));
    for (int row = 1; row <= window.Reading_Speeds.size(); ++row) {
        window.Reading_Speeds[row - 1]->setAccessibleName(
            QStringLiteral("Скорост на четене на ред %1 от плана").arg(row));
    }
    window.Version->setAccessibleName(QStringLiteral("Версия"));
    window.Date->setAccessibleName(QStringLiteral("Дата"));
    window.Today_Button->setAccessibleName(QStringLiteral("Днешна дата"));
    window.Tabs->setAccessibleName(QStringLiteral("Страници на настройката"));
    if (Answers_View* answers = window.Answers) {
        answers->Folder_Edit->setAccessibleName(QStringLiteral("Папка с папките на учениците"));
        answers->Table->setAccessibleName(QStringLiteral("Отговори на класа"));
        answers->Details->setAccessibleName(QStringLiteral("Целият отговор на избраната клетка"));
    }
}

} // namespace zorna::setup
