// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "setup_values.h"

#include <QMainWindow>
#include <QMap>
#include <array>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zorna::setup {

class Answers_View;

// The teacher's window: choose the classroom folder, shape the lesson for the
// class, write the file. The controls are public so that tests drive them as
// a teacher would.
class Setup_Window : public QMainWindow {
    Q_OBJECT

public:
    explicit Setup_Window(const Content_Store& lesson, QChar decimal_separator = u',',
                          QWidget* parent = nullptr);

    // Makes `folder` the classroom folder and loads its setup file; without
    // one (or with one that cannot be used, which the status line explains)
    // the window starts from the lesson's own values.
    void Open_Folder(const QString& folder);
    QString Folder() const { return folder_; }
    QString File_Path() const;

    // Checks the values; when they pass, writes the file and reads it back.
    bool Write_File();

    // What the teacher chose that the file does not hold yet.
    bool Has_Unsaved_Changes() const;
    // The choices a teacher has before the window drops unsaved changes:
    // closing, another folder, reading the file again. Each asks
    // "Запиши", "Не записвай" or "Отказ" first; "Отказ" (and Esc) changes
    // nothing.
    void Change_Folder(const QString& folder);
    void Read_File_Again();
    // One time for every task and for its guidance, in seconds on the
    // student's clock.
    void Use_Task_Times(int seconds, int guidance_seconds);

    void Use_Preset(Preset preset);
    void Use_Shipped_Values();

    Setup_Values Values() const;
    void Show_Values(const Setup_Values& values);

    // The message shown beside a field ("" when the field is fine); a task's
    // three fields share one, which names the field.
    QString Problem_At(Field field, int index = 0) const;

    const Content_Store& Lesson() const { return lesson_; }

    // ------------------------------------------------------------ controls
    QWidget* Folder_Bar = nullptr;
    QLineEdit* Folder_Edit = nullptr;
    QPushButton* Choose_Folder_Button = nullptr;
    QPushButton* Reload_Button = nullptr;
    QPushButton* Shipped_Button = nullptr;
    std::array<QPushButton*, 3> Preset_Buttons{}; // in the order of All_Presets
    QTabWidget* Tabs = nullptr;

    std::array<QCheckBox*, 40> Switch_Boxes{}; // switch N at N - 1

    QSpinBox* Existing_Tasks = nullptr;
    QSpinBox* Listed_Tasks = nullptr;
    QList<QSpinBox*> Levels; // task t at t - 1, one per task of the lesson (at most 40)
    QList<QSpinBox*> Guidance_Delays;
    QList<QSpinBox*> Time_Limits;
    QList<QLabel*> Workings; // whether the author's working and a right option exist
    QSpinBox* All_Times = nullptr;    // minutes
    QSpinBox* All_Guidance = nullptr; // minutes
    QPushButton* All_Times_Button = nullptr;

    QSpinBox* All_Speeds = nullptr;
    QPushButton* All_Speeds_Button = nullptr;
    QList<QSpinBox*> Reading_Speeds; // plan row k at k - 1
    QList<QLabel*> Viewing_Times;

    QDoubleSpinBox* Version = nullptr;
    QSpinBox* Date = nullptr;
    QPushButton* Today_Button = nullptr;
    QLabel* Caption_Preview = nullptr;

    QPushButton* Write_Button = nullptr;
    QLabel* Status = nullptr;
    // What the students will see with the values shown: what the file holds
    // once written, what it would hold before.
    QWidget* Summary_Box = nullptr;
    QLabel* Summary_Heading = nullptr;
    QLabel* Summary = nullptr;

    // The last tab: the class's answers, read from the students' folders.
    Answers_View* Answers = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* Build_Folder_Bar();
    QWidget* Build_Switches_Page();
    QWidget* Build_Tasks_Page();
    QWidget* Build_Speeds_Page();
    QWidget* Build_Caption_Page();
    QLabel* Problem_Label(Field field, int index = 0);

    void Choose_Folder();
    void Refresh(); // the derived texts: viewing times, caption, disabled rows, problems
    void Show_Problems(const QList<Setup_Problem>& problems);
    void Set_Status(const QString& text, bool is_error);
    void Show_Summary(const Setup_Values& values);
    // Settles unsaved changes before they would be dropped; false when the
    // teacher chose "Отказ" or the file could not be written.
    enum class Unsaved_Choice { Write, Drop, Cancel };
    Unsaved_Choice Ask_About_Changes(const QString& question);
    bool Settle_Changes(const QString& question);
    void Mark_Saved();

    const Content_Store& lesson_;
    QChar separator_;
    QString folder_;
    Setup_Values values_; // what the controls do not show (unused fields, the code)
    Setup_Values saved_;  // what the file holds (or the values shown when there is none)
    bool file_holds_values_ = false; // the folder's file was read or written as shown
    QMap<std::pair<Field, int>, QLabel*> problem_labels_;
    QMap<std::pair<Field, int>, QWidget*> problem_fields_;
    bool showing_ = false;
};

} // namespace zorna::setup
