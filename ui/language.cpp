// SPDX-License-Identifier: GPL-3.0-or-later
#include "language.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

namespace zorna::ui {

namespace {

// What Debian's Bulgarian catalogue of Qt 6.4 leaves in English: Qt 6 moved
// the kinds of entry of the file dialog ("Folder" in its type column) into
// a context of its own that the catalogue does not have yet.
class Catalogue_Gaps : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        static const QHash<QByteArray, QHash<QByteArray, QString>> texts{
            {"QAbstractFileIconProvider",
             {{"Folder", QStringLiteral("Папка")},
              {"File Folder", QStringLiteral("Папка")},
              {"Drive", QStringLiteral("Диск")},
              {"Shortcut", QStringLiteral("Връзка")},
              {"Alias", QStringLiteral("Връзка")},
              {"File", QStringLiteral("Файл")}}},
        };
        return texts.value(context).value(source);
    }
};

} // namespace

bool Speak_Bulgarian(QCoreApplication& application) {
    application.installTranslator(new Catalogue_Gaps(&application));
    auto* catalogue = new QTranslator(&application);
    if (!catalogue->load(QStringLiteral(":/zorna/translations/qtbase_bg.qm"))) {
        delete catalogue;
        return false;
    }
    return application.installTranslator(catalogue);
}

} // namespace zorna::ui
