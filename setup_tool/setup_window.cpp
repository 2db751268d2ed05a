// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_window.h"

#include "answers_view.h"
#include "class_answers.h"
#include "class_summary.h"
#include "number_rule.h"
#include "setup_access.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace zorna::setup {

namespace {

constexpr int Int_Min = std::numeric_limits<int>::min();
constexpr int Int_Max = std::numeric_limits<int>::max();
constexpr int Field_Min = std::numeric_limits<qint16>::min();
constexpr int Field_Max = std::numeric_limits<qint16>::max();

// Ranges wide enough to show whatever a file holds, so that loading never
// changes a value behind the teacher's back; the checks name what is wrong.
QSpinBox* Spin(int minimum, int maximum, QWidget* parent = nullptr) {
    auto* spin = new QSpinBox(parent);
    spin->setRange(minimum, maximum);
    spin->setLocale(QLocale(QLocale::Bulgarian));
    spin->setAlignment(Qt::AlignRight);
    return spin;
}

QLabel* Problem_Text(QWidget* parent = nullptr) {
    auto* label = new QLabel(parent);
    label->setStyleSheet(QStringLiteral("color: #b00000;"));
    label->setWordWrap(true);
    return label;
}

QLabel* Header(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QScrollArea* Scrolling(QWidget* inside) {
    auto* area = new QScrollArea;
    area->setWidget(inside);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

QString Short(const QString& text, int length) {
    return text.size() <= length ? text : text.left(length - 1) + QChar(0x2026);
}

int Tab_Of(Field field) {
    switch (field) {
    case Field::Switch:
        return 0;
    case Field::Existing_Tasks:
    case Field::Listed_Tasks:
    case Field::Level:
    case Field::Guidance_Delay:
    case Field::Time_Limit:
        return 1;
    case Field::Reading_Speed:
        return 2;
    case Field::Version:
    case Field::Date:
        return 3;
    }
    return 0;
}

// The switches a teacher looks for first come first in each group.
constexpr std::array Teachers_Order{10, 4,  16, 1,  14, 9, 19, 20, 21, 22, 23, 7,  24,
                                    8,  26, 13, 17, 18, 3, 5,  6,  25, 31, 12, 11, 15};

const QString Wrong_Field_Style = QStringLiteral("background-color: #ffd8d8;");

} // namespace

Setup_Window::Setup_Window(const Content_Store& lesson, QChar decimal_separator, QWidget* parent)
    : QMainWindow(parent), lesson_(lesson), separator_(decimal_separator),
      values_(Shipped_Values(lesson)) {
    setWindowTitle(QStringLiteral("Зорна — режим Настройка: %1 (%2)")
                       .arg(lesson.Zorna_Dis.Plan_Zorna(0).Item(0), lesson.Lesson_Code()));

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    Folder_Bar = Build_Folder_Bar();
    layout->addWidget(Folder_Bar);

    Tabs = new QTabWidget;
    Tabs->addTab(Build_Switches_Page(), QStringLiteral("Превключватели"));
    Tabs->addTab(Build_Tasks_Page(), QStringLiteral("Задачи"));
    Tabs->addTab(Build_Speeds_Page(), QStringLiteral("Темпо на четене"));
    Tabs->addTab(Build_Caption_Page(), QStringLiteral("Заглавие"));
    Answers = new Answers_View(lesson);
    Tabs->addTab(Answers, QStringLiteral("Отговори на класа"));
    layout->addWidget(Tabs, 1);

    Summary_Box = new QFrame;
    static_cast<QFrame*>(Summary_Box)->setFrameShape(QFrame::StyledPanel);
    auto* summary_layout = new QVBoxLayout(Summary_Box);
    Summary_Heading = Header(QString());
    Summary_Heading->setWordWrap(true);
    summary_layout->addWidget(Summary_Heading);
    Summary = new QLabel;
    Summary->setWordWrap(true);
    Summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summary_layout->addWidget(Summary);
    layout->addWidget(Summary_Box);

    auto* bottom = new QHBoxLayout;
    Status = new QLabel;
    Status->setWordWrap(true);
    Status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bottom->addWidget(Status, 1);
    Write_Button = new QPushButton(QStringLiteral("Запиши %1").arg(Setup_File_Name(lesson)));
    Write_Button->setDefault(true);
    connect(Write_Button, &QPushButton::clicked, this, [this] { Write_File(); });
    bottom->addWidget(Write_Button);
    layout->addLayout(bottom);
    setCentralWidget(central);
    // The answers have a folder of their own (the copies from the computers)
    // and write no setup file: the setup's folder bar and button step aside.
    connect(Tabs, &QTabWidget::currentChanged, this, [this](int index) {
        const bool answers = Tabs->widget(index) == Answers;
        Folder_Bar->setVisible(!answers);
        Write_Button->setVisible(!answers);
        Status->setVisible(!answers);
        Summary_Box->setVisible(!answers);
    });

    Show_Values(values_);
    Mark_Saved();
    Set_Status(QStringLiteral("Изберете папката на класа. Показани са стойностите на урока, с "
                              "които планът, речникът и задачите са затворени."),
               false);
    resize(1000, 800);
    Name_Setup_Controls(*this);
}

QWidget* Setup_Window::Build_Folder_Bar() {
    auto* bar = new QWidget;
    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Папка на класа:")), 0, 0);
    Folder_Edit = new QLineEdit;
    Folder_Edit->setReadOnly(true);
    Folder_Edit->setPlaceholderText(QStringLiteral("папката, от която учениците стартират урока"));
    grid->addWidget(Folder_Edit, 0, 1);
    Choose_Folder_Button = new QPushButton(QStringLiteral("Избор на папка…"));
    connect(Choose_Folder_Button, &QPushButton::clicked, this, &Setup_Window::Choose_Folder);
    grid->addWidget(Choose_Folder_Button, 0, 2);
    Reload_Button = new QPushButton(QStringLiteral("Прочети отново"));
    Reload_Button->setToolTip(QStringLiteral("Показва отново това, което е записано във файла."));
    Reload_Button->setEnabled(false);
    connect(Reload_Button, &QPushButton::clicked, this, &Setup_Window::Read_File_Again);
    grid->addWidget(Reload_Button, 0, 3);

    grid->addWidget(new QLabel(QStringLiteral("Готови настройки:")), 1, 0);
    auto* presets = new QHBoxLayout;
    for (std::size_t i = 0; i < All_Presets.size(); ++i) {
        const Preset preset = All_Presets[i];
        Preset_Buttons[i] = new QPushButton(Preset_Title(preset));
        Preset_Buttons[i]->setToolTip(Preset_Description(preset));
        connect(Preset_Buttons[i], &QPushButton::clicked, this,
                [this, preset] { Use_Preset(preset); });
        presets->addWidget(Preset_Buttons[i]);
    }
    Shipped_Button = new QPushButton(QStringLiteral("Стойности на урока"));
    Shipped_Button->setToolTip(QStringLiteral("Стойностите, с които урокът тръгва без файл: "
                                              "всичко е затворено, времената на задачите са "
                                              "тези на урока."));
    connect(Shipped_Button, &QPushButton::clicked, this, &Setup_Window::Use_Shipped_Values);
    presets->addWidget(Shipped_Button);
    presets->addStretch();
    grid->addLayout(presets, 1, 1, 1, 3);
    return bar;
}

QWidget* Setup_Window::Build_Switches_Page() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral(
        "Отметнатият превключвател е включен (1). Изреченията казват какво прави.")));
    for (Switch_Group group : {Switch_Group::Open_Parts, Switch_Group::Pacing, Switch_Group::Tasks,
                               Switch_Group::Saving}) {
        auto* box = new QGroupBox(Group_Title(group));
        auto* grid = new QGridLayout(box);
        grid->setColumnStretch(1, 1);
        int row = 0;
        for (int number : Teachers_Order) {
            const Switch_Info& info = Switch_Table()[number - 1];
            if (info.Group != group)
                continue;
            auto* check = new QCheckBox(QString::number(info.Number));
            auto* effect = new QLabel(info.Effect);
            effect->setWordWrap(true);
            effect->setBuddy(check);
            Switch_Boxes[info.Number - 1] = check;
            grid->addWidget(check, row, 0, Qt::AlignTop);
            grid->addWidget(effect, row, 1);
            ++row;
        }
        layout->addWidget(box);
    }
    auto* unused = new QGroupBox(Group_Title(Switch_Group::Unused));
    auto* grid = new QGridLayout(unused);
    auto* note = new QLabel(
        QStringLiteral("Никоя част от урока не ги чете; записват се, както са отметнати."));
    note->setWordWrap(true);
    grid->addWidget(note, 0, 0, 1, 10);
    int column = 0;
    for (const Switch_Info& info : Switch_Table()) {
        if (info.Group != Switch_Group::Unused)
            continue;
        auto* check = new QCheckBox(QString::number(info.Number));
        check->setToolTip(info.Effect);
        Switch_Boxes[info.Number - 1] = check;
        grid->addWidget(check, 1 + column / 10, column % 10, Qt::AlignLeft);
        ++column;
    }
    layout->addWidget(unused);
    layout->addStretch();
    for (QCheckBox* check : Switch_Boxes)
        connect(check, &QCheckBox::toggled, this, &Setup_Window::Refresh);
    return Scrolling(page);
}

QWidget* Setup_Window::Build_Tasks_Page() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* counts = new QGridLayout;
    Existing_Tasks = Spin(-99999, 99999);
    Listed_Tasks = Spin(-99999, 99999);
    counts->addWidget(new QLabel(QStringLiteral("Задачи в урока за този клас:")), 0, 0);
    counts->addWidget(Existing_Tasks, 0, 1);
    counts->addWidget(new QLabel(QStringLiteral("от %1").arg(Lesson_Task_Count(lesson_))), 0, 2);
    counts->addWidget(Problem_Label(Field::Existing_Tasks), 0, 3);
    counts->addWidget(new QLabel(QStringLiteral("В списъка при отваряне на задачите:")), 1, 0);
    counts->addWidget(Listed_Tasks, 1, 1);
    counts->addWidget(new QLabel(QStringLiteral("останалите са в менюто „+ N задачи“")), 1, 2);
    counts->addWidget(Problem_Label(Field::Listed_Tasks), 1, 3);
    counts->setColumnStretch(3, 1);
    problem_fields_[{Field::Existing_Tasks, 0}] = Existing_Tasks;
    problem_fields_[{Field::Listed_Tasks, 0}] = Listed_Tasks;
    layout->addLayout(counts);
    auto* note = new QLabel(QStringLiteral(
        "Ниво над 1 означава повишена трудност: при ниво 2 времето на задачата се умножава "
        "по 10, при ниво над 2 — по 1000. Времената са в секунди; указанието се показва "
        "след своето време, ако превключвател 5 е включен."));
    note->setWordWrap(true);
    layout->addWidget(note);

    auto* all = new QHBoxLayout;
    all->addWidget(new QLabel(QStringLiteral("Време за всяка задача:")));
    All_Times = Spin(1, Field_Max / 60);
    All_Times->setSuffix(QStringLiteral(" мин"));
    All_Times->setValue(5);
    all->addWidget(All_Times);
    all->addWidget(new QLabel(QStringLiteral("указание след:")));
    All_Guidance = Spin(0, Field_Max / 60);
    All_Guidance->setSuffix(QStringLiteral(" мин"));
    All_Guidance->setValue(2);
    all->addWidget(All_Guidance);
    All_Times_Button = new QPushButton(QStringLiteral("Приложи за всички задачи"));
    All_Times_Button->setToolTip(
        QStringLiteral("Записва времената така, че часовникът на ученика да показва толкова и "
                       "при задачите с повишена трудност."));
    connect(All_Times_Button, &QPushButton::clicked, this, [this] {
        Use_Task_Times(All_Times->value() * 60, All_Guidance->value() * 60);
    });
    all->addWidget(All_Times_Button);
    all->addStretch();
    layout->addLayout(all);

    auto* table = new QWidget;
    auto* grid = new QGridLayout(table);
    const QStringList headers{QStringLiteral("Задача"),
                              QStringLiteral("Начало на условието"),
                              QStringLiteral("Ниво"),
                              QStringLiteral("Указание след, с"),
                              QStringLiteral("Време, с"),
                              QStringLiteral("Решение на автора"),
                              QString()};
    for (int c = 0; c < headers.size(); ++c)
        grid->addWidget(Header(headers[c]), 0, c);
    const int tasks = std::min(Lesson_Task_Count(lesson_), 40);
    for (int t = 1; t <= tasks; ++t) {
        grid->addWidget(new QLabel(Task_Label(lesson_, t)), t, 0);
        const QString question = Task_Question(lesson_, t);
        auto* start = new QLabel(question.isEmpty() ? QStringLiteral("(без условие в урока)")
                                                    : Short(question, 60));
        start->setToolTip(question);
        grid->addWidget(start, t, 1);
        auto* level = Spin(-9, 99);
        auto* delay = Spin(Field_Min, Field_Max);
        auto* limit = Spin(Field_Min, Field_Max);
        Levels.append(level);
        Guidance_Delays.append(delay);
        Time_Limits.append(limit);
        grid->addWidget(level, t, 2);
        grid->addWidget(delay, t, 3);
        grid->addWidget(limit, t, 4);
        // Whether the teacher can mark the task against the author: read
        // from the lesson, which may gain workings between versions.
        const bool working = Has_Working(lesson_, t);
        const QString right = Right_Option(lesson_, t);
        auto* marking = new QLabel(!working ? QStringLiteral("няма")
                                   : right.isEmpty()
                                       ? QStringLiteral("да, без посочен отговор")
                                       : QStringLiteral("да, верен отговор: %1").arg(right));
        marking->setToolTip(
            working ? QStringLiteral("Урокът показва решението на автора след изтичане на "
                                     "времето, ако превключвател 6 е включен.")
                    : QStringLiteral("В урока няма решение на автора за тази задача."));
        Workings.append(marking);
        grid->addWidget(marking, t, 5);
        auto* problem = Problem_Text();
        grid->addWidget(problem, t, 6);
        for (auto [field, widget] : {std::pair<Field, QSpinBox*>{Field::Level, level},
                                     {Field::Guidance_Delay, delay},
                                     {Field::Time_Limit, limit}}) {
            problem_labels_[{field, t}] = problem;
            problem_fields_[{field, t}] = widget;
            connect(widget, &QSpinBox::valueChanged, this, &Setup_Window::Refresh);
        }
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(tasks + 1, 1);
    layout->addWidget(Scrolling(table), 1);
    connect(Existing_Tasks, &QSpinBox::valueChanged, this, &Setup_Window::Refresh);
    connect(Listed_Tasks, &QSpinBox::valueChanged, this, &Setup_Window::Refresh);
    return page;
}

QWidget* Setup_Window::Build_Speeds_Page() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* note = new QLabel(QStringLiteral(
        "Скоростта на четене е в стотни от секундата на знак. Времето за разглеждане на ред е "
        "знаците на текста му × скоростта / 100 + 2 секунди; урокът отброява цели секунди. "
        "Скорост 6 дава около минута на хиляда знака."));
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* all = new QHBoxLayout;
    all->addWidget(new QLabel(QStringLiteral("Скорост за всички редове:")));
    All_Speeds = Spin(0, Field_Max);
    All_Speeds->setValue(6);
    all->addWidget(All_Speeds);
    All_Speeds_Button = new QPushButton(QStringLiteral("Приложи за всички"));
    connect(All_Speeds_Button, &QPushButton::clicked, this, [this] {
        for (QSpinBox* speed : Reading_Speeds)
            speed->setValue(All_Speeds->value());
    });
    all->addWidget(All_Speeds_Button);
    all->addStretch();
    layout->addLayout(all);

    auto* table = new QWidget;
    auto* grid = new QGridLayout(table);
    const QStringList headers{
        QStringLiteral("Ред"),     QStringLiteral("Текст на реда"),        QStringLiteral("Знаци"),
        QStringLiteral("Скорост"), QStringLiteral("Време за разглеждане"), QString()};
    for (int c = 0; c < headers.size(); ++c)
        grid->addWidget(Header(headers[c]), 0, c);
    const int rows = std::min(Lesson_Plan_Rows(lesson_), 40);
    for (int row = 1; row <= rows; ++row) {
        grid->addWidget(new QLabel(QString::number(row)), row, 0);
        const QString text = Plan_Row_Text(lesson_, row);
        auto* row_text = new QLabel(Short(text, 55));
        row_text->setToolTip(text);
        grid->addWidget(row_text, row, 1);
        auto* characters = new QLabel(QString::number(Plan_Row_Characters(lesson_, row)));
        characters->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(characters, row, 2);
        auto* speed = Spin(Field_Min, Field_Max);
        Reading_Speeds.append(speed);
        grid->addWidget(speed, row, 3);
        auto* time = new QLabel;
        Viewing_Times.append(time);
        grid->addWidget(time, row, 4);
        auto* problem = Problem_Text();
        grid->addWidget(problem, row, 5);
        problem_labels_[{Field::Reading_Speed, row}] = problem;
        problem_fields_[{Field::Reading_Speed, row}] = speed;
        connect(speed, &QSpinBox::valueChanged, this, &Setup_Window::Refresh);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(rows + 1, 1);
    layout->addWidget(Scrolling(table), 1);
    return page;
}

QWidget* Setup_Window::Build_Caption_Page() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    Version = new QDoubleSpinBox;
    Version->setLocale(QLocale(QLocale::Bulgarian));
    Version->setDecimals(2);
    Version->setRange(Int_Min / 100.0, Int_Max / 100.0);
    Version->setSingleStep(0.01);
    grid->addWidget(new QLabel(QStringLiteral("Версия:")), 0, 0);
    grid->addWidget(Version, 0, 1);
    grid->addWidget(Problem_Label(Field::Version), 0, 2);
    Date = Spin(Int_Min, Int_Max);
    Today_Button = new QPushButton(QStringLiteral("Днес"));
    connect(Today_Button, &QPushButton::clicked, this, [this] {
        Date->setValue(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toInt());
    });
    grid->addWidget(new QLabel(QStringLiteral("Дата (число, например 20261213):")), 1, 0);
    grid->addWidget(Date, 1, 1);
    grid->addWidget(Today_Button, 1, 2, Qt::AlignLeft);
    grid->addWidget(Problem_Label(Field::Date), 2, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    problem_fields_[{Field::Version, 0}] = Version;
    problem_fields_[{Field::Date, 0}] = Date;
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(QStringLiteral("Заглавието, което урокът ще покаже:")));
    Caption_Preview = new QLabel;
    Caption_Preview->setWordWrap(true);
    Caption_Preview->setFrameShape(QFrame::StyledPanel);
    Caption_Preview->setMargin(6);
    QFont font = Caption_Preview->font();
    font.setBold(true);
    Caption_Preview->setFont(font);
    layout->addWidget(Caption_Preview);
    layout->addSpacing(12);
    auto* code = new QLabel(QStringLiteral("Код на урока: %1. Файлът се казва %2 (с главни "
                                           "букви) и стои в папката, от която се стартира урокът.")
                                .arg(lesson_.Lesson_Code(), Setup_File_Name(lesson_)));
    code->setWordWrap(true);
    layout->addWidget(code);
    layout->addStretch();
    connect(Version, &QDoubleSpinBox::valueChanged, this, &Setup_Window::Refresh);
    connect(Date, &QSpinBox::valueChanged, this, &Setup_Window::Refresh);
    return page;
}

QLabel* Setup_Window::Problem_Label(Field field, int index) {
    QLabel* label = Problem_Text();
    problem_labels_[{field, index}] = label;
    return label;
}

QString Setup_Window::File_Path() const {
    return folder_.isEmpty() ? QString() : QDir(folder_).filePath(Setup_File_Name(lesson_));
}

void Setup_Window::Choose_Folder() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Папка на класа"), folder_.isEmpty() ? QDir::homePath() : folder_);
    if (!folder.isEmpty())
        Change_Folder(folder);
}

void Setup_Window::Change_Folder(const QString& folder) {
    if (folder_.isEmpty() && Has_Unsaved_Changes()) {
        // The teacher chose first and the folder afterwards: the choice
        // goes into the new folder, or gives way to what that folder holds.
        switch (Ask_About_Changes(
            QStringLiteral("Избраното още не е записано. Да го запиша ли в папката %1?\n\n"
                           "„Не записвай“ показва това, което вече е в нея.")
                .arg(QDir::toNativeSeparators(folder)))) {
        case Unsaved_Choice::Write:
            folder_ = folder;
            Folder_Edit->setText(QDir::toNativeSeparators(folder));
            Reload_Button->setEnabled(true);
            Write_File();
            return;
        case Unsaved_Choice::Drop:
            break;
        case Unsaved_Choice::Cancel:
            return;
        }
    } else if (!Settle_Changes(QStringLiteral("Промените не са записани в %1. Да ги запиша ли, "
                                              "преди да отворя папката %2?")
                                   .arg(QDir::toNativeSeparators(File_Path()),
                                        QDir::toNativeSeparators(folder)))) {
        return;
    }
    Open_Folder(folder);
}

void Setup_Window::Read_File_Again() {
    if (folder_.isEmpty())
        return;
    if (!Settle_Changes(QStringLiteral("Промените не са записани в %1. Да ги запиша ли, преди "
                                       "да прочета файла отново?")
                            .arg(QDir::toNativeSeparators(File_Path()))))
        return;
    Open_Folder(folder_);
}

void Setup_Window::closeEvent(QCloseEvent* event) {
    const QString question =
        folder_.isEmpty()
            ? QStringLiteral("Избраното не е записано, а папка на класа още не е избрана. Да "
                             "изберете ли папка и да го запиша ли?")
            : QStringLiteral("Промените не са записани в %1. Да ги запиша ли, преди "
                             "програмата да се затвори?")
                  .arg(QDir::toNativeSeparators(File_Path()));
    if (Settle_Changes(question))
        event->accept();
    else
        event->ignore();
}

bool Setup_Window::Has_Unsaved_Changes() const {
    return Values() != saved_;
}

Setup_Window::Unsaved_Choice Setup_Window::Ask_About_Changes(const QString& question) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Зорна — режим Настройка"), question,
                    QMessageBox::NoButton, this);
    box.setInformativeText(QStringLiteral("Ако не ги запишете, учениците ще получат това, "
                                          "което е във файла сега."));
    QPushButton* write = box.addButton(QStringLiteral("Запиши"), QMessageBox::AcceptRole);
    QPushButton* drop = box.addButton(QStringLiteral("Не записвай"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Отказ"), QMessageBox::RejectRole);
    box.setDefaultButton(write);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == write)
        return Unsaved_Choice::Write;
    if (box.clickedButton() == drop)
        return Unsaved_Choice::Drop;
    return Unsaved_Choice::Cancel;
}

bool Setup_Window::Settle_Changes(const QString& question) {
    if (!Has_Unsaved_Changes())
        return true;
    switch (Ask_About_Changes(question)) {
    case Unsaved_Choice::Write:
        if (folder_.isEmpty()) {
            const QString folder = QFileDialog::getExistingDirectory(
                this, QStringLiteral("Папка на класа"), QDir::homePath());
            if (folder.isEmpty())
                return false;
            folder_ = folder;
            Folder_Edit->setText(QDir::toNativeSeparators(folder));
            Reload_Button->setEnabled(true);
        }
        return Write_File();
    case Unsaved_Choice::Drop:
        return true;
    case Unsaved_Choice::Cancel:
        break;
    }
    return false;
}

void Setup_Window::Mark_Saved() {
    saved_ = Values();
    Show_Summary(saved_);
}

void Setup_Window::Open_Folder(const QString& folder) {
    folder_ = folder;
    Folder_Edit->setText(QDir::toNativeSeparators(folder));
    Reload_Button->setEnabled(true);
    file_holds_values_ = false;
    // Whatever the folder gives is what is saved: nothing of it is the
    // teacher's unsaved choice.
    struct Saved_At_End {
        Setup_Window* window;
        ~Saved_At_End() { window->Mark_Saved(); }
    } saved_at_end{this};
    if (!QFileInfo(folder).isDir()) {
        Show_Values(Shipped_Values(lesson_));
        Set_Status(QStringLiteral("Няма папка %1. Изберете съществуваща папка на класа.")
                       .arg(QDir::toNativeSeparators(folder)),
                   true);
        return;
    }
    const Loaded_File loaded = Load_Setup_File(File_Path(), lesson_.Lesson_Code());
    if (loaded.Records && loaded.Error.isEmpty()) {
        Show_Values(From_Records(*loaded.Records));
        file_holds_values_ = true;
        const qsizetype problems = Check_Values(lesson_, Values()).size();
        if (problems == 0)
            Set_Status(QStringLiteral("Зареден е %1.").arg(QDir::toNativeSeparators(File_Path())),
                       false);
        else
            Set_Status(QStringLiteral("Зареден е %1, но има стойности, които не могат да се "
                                      "запишат (%2): поправете отбелязаните в червено.")
                           .arg(QDir::toNativeSeparators(File_Path()))
                           .arg(problems),
                       true);
        return;
    }
    Show_Values(Shipped_Values(lesson_));
    if (loaded.Missing)
        Set_Status(QStringLiteral("В папката още няма %1. Показани са стойностите на урока; "
                                  "изберете готова настройка и запишете.")
                       .arg(Setup_File_Name(lesson_)),
                   false);
    else
        Set_Status(loaded.Error + QStringLiteral(" Показани са стойностите на урока; записът "
                                                 "ще замени файла."),
                   true);
}

void Setup_Window::Use_Preset(Preset preset) {
    Setup_Values values = Values();
    Apply_Preset(values, preset);
    Show_Values(values);
    Set_Status(QStringLiteral("Избрана е „%1“: %2 Броят на задачите, нивата и заглавието не "
                              "са променени; запишете, за да влезе във файла.")
                   .arg(Preset_Title(preset), Preset_Description(preset)),
               false);
}

void Setup_Window::Use_Task_Times(int seconds, int guidance_seconds) {
    Setup_Values values = Values();
    Set_All_Task_Times(values, seconds, guidance_seconds);
    Show_Values(values);
    Set_Status(QStringLiteral("Всяка задача има %1 на часовника на ученика, указанието идва след "
                              "%2. Запишете, за да влезе във файла.")
                   .arg(Duration_Text(seconds), Duration_Text(guidance_seconds)),
               false);
}

void Setup_Window::Use_Shipped_Values() {
    Show_Values(Shipped_Values(lesson_));
    Set_Status(QStringLiteral("Показани са стойностите на урока."), false);
}

Setup_Values Setup_Window::Values() const {
    Setup_Values values = values_;
    for (int n = 1; n <= 40; ++n)
        values.Switches[n - 1] = Switch_Boxes[n - 1]->isChecked() ? 1 : 0;
    values.Existing_Tasks = Existing_Tasks->value();
    values.Listed_Tasks = Listed_Tasks->value();
    for (int t = 1; t <= Levels.size(); ++t) {
        values.Levels[t - 1] = Levels[t - 1]->value();
        values.Guidance_Delays[t - 1] = Guidance_Delays[t - 1]->value();
        values.Time_Limits[t - 1] = Time_Limits[t - 1]->value();
    }
    for (int row = 1; row <= Reading_Speeds.size(); ++row)
        values.Reading_Speeds[row - 1] = Reading_Speeds[row - 1]->value();
    values.Version_Hundredths = std::llround(Version->value() * 100.0);
    values.Date = Date->value();
    return values;
}

void Setup_Window::Show_Values(const Setup_Values& values) {
    values_ = values;
    showing_ = true;
    for (int n = 1; n <= 40; ++n)
        Switch_Boxes[n - 1]->setChecked(values.Switches[n - 1] != 0);
    Existing_Tasks->setValue(values.Existing_Tasks);
    Listed_Tasks->setValue(values.Listed_Tasks);
    for (int t = 1; t <= Levels.size(); ++t) {
        Levels[t - 1]->setValue(values.Levels[t - 1]);
        Guidance_Delays[t - 1]->setValue(values.Guidance_Delays[t - 1]);
        Time_Limits[t - 1]->setValue(values.Time_Limits[t - 1]);
    }
    for (int row = 1; row <= Reading_Speeds.size(); ++row)
        Reading_Speeds[row - 1]->setValue(values.Reading_Speeds[row - 1]);
    Version->setValue(static_cast<double>(values.Version_Hundredths) / 100.0);
    Date->setValue(static_cast<int>(std::clamp<qint64>(values.Date, Int_Min, Int_Max)));
    showing_ = false;
    Refresh();
}

void Setup_Window::Refresh() {
    if (showing_)
        return;
    const Setup_Values values = Values();
    for (int row = 1; row <= Viewing_Times.size(); ++row) {
        const double time = Viewing_Time(lesson_, row, values.Reading_Speeds[row - 1]);
        const int paced = Paced_Seconds(time, separator_);
        Viewing_Times[row - 1]->setText(QStringLiteral("%1 с (%2 мин %3 с)")
                                            .arg(Number_Text(time, separator_))
                                            .arg(paced / 60)
                                            .arg(paced % 60));
    }
    // Values of tasks the class will not have are kept but not used.
    for (int t = 1; t <= Levels.size(); ++t) {
        const bool exists = t <= values.Existing_Tasks;
        Levels[t - 1]->setEnabled(exists);
        Guidance_Delays[t - 1]->setEnabled(exists);
        Time_Limits[t - 1]->setEnabled(exists);
    }
    Caption_Preview->setText(Lesson_Caption(lesson_, values, separator_));
    Show_Problems(Check_Values(lesson_, values));
    Show_Summary(values);
}

void Setup_Window::Show_Summary(const Setup_Values& values) {
    if (!Summary)
        return;
    const bool saved = file_holds_values_ && values == saved_;
    Summary_Heading->setText(
        saved ? QStringLiteral("Записано в %1. Учениците ще видят:")
                    .arg(QDir::toNativeSeparators(File_Path()))
              : QStringLiteral("Още не е записано. След „Запиши“ учениците ще видят:"));
    Summary->setText(Class_Summary(lesson_, values, separator_).join(u'\n'));
}

void Setup_Window::Show_Problems(const QList<Setup_Problem>& problems) {
    for (QLabel* label : std::as_const(problem_labels_))
        label->clear();
    for (QWidget* field : std::as_const(problem_fields_))
        field->setStyleSheet(QString());
    for (const Setup_Problem& problem : problems) {
        const std::pair key{problem.Where, problem.Index};
        if (QWidget* field = problem_fields_.value(key))
            field->setStyleSheet(Wrong_Field_Style);
        QLabel* label = problem_labels_.value(key);
        if (!label)
            continue;
        // A row's label serves its three fields; name the field there.
        const bool shared = problem.Where == Field::Level ||
                            problem.Where == Field::Guidance_Delay ||
                            problem.Where == Field::Time_Limit;
        QString text = problem.Text;
        if (shared) {
            const QString name = Field_Name(problem.Where, problem.Index, lesson_);
            text = name.mid(name.indexOf(u',') + 2) + QStringLiteral(": ") + text;
        }
        label->setText(label->text().isEmpty() ? text
                                               : label->text() + QStringLiteral("; ") + text);
    }
}

QString Setup_Window::Problem_At(Field field, int index) const {
    const QLabel* label = problem_labels_.value({field, index});
    return label ? label->text() : QString();
}

bool Setup_Window::Write_File() {
    if (folder_.isEmpty()) {
        Set_Status(QStringLiteral("Първо изберете папката на класа."), true);
        return false;
    }
    const Setup_Values values = Values();
    const QList<Setup_Problem> problems = Check_Values(lesson_, values);
    if (!problems.isEmpty()) {
        Tabs->setCurrentIndex(Tab_Of(problems.first().Where));
        Set_Status(QStringLiteral("Файлът не е записан. %1: %2. Поправете полетата, отбелязани "
                                  "в червено (%3).")
                       .arg(Field_Name(problems.first().Where, problems.first().Index, lesson_),
                            problems.first().Text)
                       .arg(problems.size()),
                   true);
        return false;
    }
    QString error;
    if (!Write_And_Verify(File_Path(), To_Records(values), &error)) {
        Set_Status(error, true);
        return false;
    }
    file_holds_values_ = true;
    Mark_Saved();
    Set_Status(QStringLiteral("Записан и проверен: %1. Урокът ще го прочете, когато бъде "
                              "стартиран от тази папка.")
                   .arg(QDir::toNativeSeparators(File_Path())),
               false);
    return true;
}

void Setup_Window::Set_Status(const QString& text, bool is_error) {
    Status->setText(text);
    Status->setStyleSheet(is_error ? QStringLiteral("color: #b00000; font-weight: bold;")
                                   : QString());
}

} // namespace zorna::setup
