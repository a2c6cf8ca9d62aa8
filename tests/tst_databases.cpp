/*
 * Tests database records. Three KeyedTextTable tables in databaseRecords() hold names, types and
 * connection strings under matching keys. Form1 shows the named records, composes them into the
 * command line, and adds, edits or removes records through FormAddDatabase. init builds each
 * test's world in order: a FakePlatform that collects messages, a temporary program folder, reset
 * globals and empty tables, then a shown Form1 with its Database action triggered. Failures are
 * checked through the fake's messages and the GUI log file; loadTables stands in for loading a
 * configuration file.
 */
#include "common/Forms.h"
#include "common/Globals.h"
#include "databases/DatabaseProcedures.h"
#include "databases/FormAddDatabase.h"
#include "databases/KeyedTextTable.h"
#include "support/CaptionFit.h"
#include "support/FakePlatform.h"
#include "support/SystemKind.h"
#include "ui/main/CommandLineBox.h"
#include "ui/main/DatabaseList.h"
#include "ui/main/Form1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// One database across the three tables; an empty name makes the record unnamed.
struct Record
{
    QString name;
    QString type;
    QString connection;
};

// The texts of a table under each of its keys, as "key=text".
QStringList entries(const KeyedTextTable &table)
{
    // Lists the keys in the order keys() gives them, so both the keys and the texts are compared.
    QStringList result;
    for (const qint16 key : table.keys())
        result << QString::number(key) + QLatin1Char('=') + table.get(key);
    return result;
}

// Numbers list positions from 0, so comparing it with a table's entries also checks that the
// table's keys run 0, 1, 2.
QStringList entries(const QStringList &texts)
{
    QStringList result;
    for (int key = 0; key < texts.size(); ++key)
        result << QString::number(key) + QLatin1Char('=') + texts.at(key);
    return result;
}

// Fills the tables the way loading a configuration file does: each list under
// the keys 0, 1, 2 and so on, whatever the lengths.
void loadTables(const QStringList &names, const QStringList &types, const QStringList &connections)
{
    // Clearing first keeps a record from a previous step out of the tables.
    DatabaseRecords &records = databaseRecords();
    records.clear();
    // Each list fills its own table separately, so lists of different lengths leave tables with
    // different sets of keys.
    for (int key = 0; key < names.size(); ++key)
        QVERIFY(records.names.add(qint16(key), names.at(key)).isOk());
    for (int key = 0; key < types.size(); ++key)
        QVERIFY(records.types.add(qint16(key), types.at(key)).isOk());
    for (int key = 0; key < connections.size(); ++key)
        QVERIFY(records.connectionStrings.add(qint16(key), connections.at(key)).isOk());
    // Composes the list and the command line from the tables, as happens after a file is loaded.
    UpdateCommandLineOptions();
}

// Splits records into three lists of equal length, so every table gets the same keys.
void loadRecords(const QList<Record> &list)
{
    QStringList names, types, connections;
    for (const Record &record : list) {
        names << record.name;
        types << record.type;
        connections << record.connection;
    }
    loadTables(names, types, connections);
}

// Three records; the second has no name, as a configuration file can give it.
const QList<Record> WithHiddenRecord = {
    {QStringLiteral("Shop"), QStringLiteral("SQL"), QStringLiteral("DSN=shop")},
    {QString(), QStringLiteral("Access"), QStringLiteral("DSN=hidden")},
    {QStringLiteral("Stats"), QStringLiteral("MySQL"), QStringLiteral("DSN=stats")}};

using FailingStep = std::function<void()>;
// Password text put in connection strings; reports and the log must show only asterisks in its
// place.
const QString Secret = QStringLiteral("s3cr3t");

} // namespace

// Registered so that Record and FailingStep can be used as test data columns.
Q_DECLARE_METATYPE(Record)
Q_DECLARE_METATYPE(FailingStep)

class TestDatabases : public QObject
{
    Q_OBJECT

private:
    // Set in init from FakePlatform::install(); its messages collect every report shown to the
    // user.
    FakePlatform *m_fake = nullptr;
    // The temporary directory is the program folder; deleting it in cleanup removes it from disk.
    QTemporaryDir *m_folder = nullptr;
    // A new window is built for each test and deleted in cleanup.
    Form1 *m_window = nullptr;

    DatabaseList *list() const { return m_window->ListDatabases; }
    // Finds the loaded dialog by its form name; the result is null when no such form is loaded.
    FormAddDatabase *dialog() const
    {
        return qobject_cast<FormAddDatabase *>(findForm(QStringLiteral("FormAddDatabase")));
    }

    // Returns the rows the list shows, which leave out unnamed records.
    QStringList listTexts() const
    {
        QStringList texts;
        for (int row = 0; row < list()->count(); ++row)
            texts << list()->text(row);
        return texts;
    }

    // Clicks the centre of the row and checks that the list selected exactly that row.
    void clickRow(int row)
    {
        QVERIFY(row < list()->count());
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->rowRect(row).center());
        QCOMPARE(list()->selectedRow(), row);
    }

    // Reads the GUI log named in globals(); a file that cannot be opened reads as empty.
    QString logText() const
    {
        QFile log(globals().GuiLogPath);
        return log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
    }

    // Each table holds exactly these texts, under the keys 0, 1, 2 and so on.
    void expectTables(const QStringList &names, const QStringList &types,
                      const QStringList &connections)
    {
        QCOMPARE(entries(databaseRecords().names), entries(names));
        QCOMPARE(entries(databaseRecords().types), entries(types));
        QCOMPARE(entries(databaseRecords().connectionStrings), entries(connections));
    }

    // Selects the row and clicks Edit; the result is null if no dialog opened.
    FormAddDatabase *openForEditing(int row)
    {
        clickRow(row);
        QTest::mouseClick(m_window->CommandEditDatabase, Qt::LeftButton);
        return dialog();
    }

private Q_SLOTS:
    // The fake is installed before its program folder is set. Globals and tables are reset before
    // Form1 is built, so the window starts empty. Messages from startup are cleared last, so tests
    // count only their own.
    void init()
    {
        m_fake = &FakePlatform::install();
        m_folder = new QTemporaryDir;
        m_fake->programFolder = m_folder->path();
        globals() = Globals();
        databaseRecords().clear();
        m_window = new Form1;
        m_window->show();
        m_window->Database->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_fake->messages.clear();
    }

    // An open dialog is closed before the window it belongs to is deleted.
    void cleanup()
    {
        if (QWidget *open = dialog())
            open->close();
        delete m_window;
        m_window = nullptr;
        delete m_folder;
        m_folder = nullptr;
    }

    // Adding to a key that is taken fails with status 457 and keeps the old text. A missing key
    // reads as empty. set() replaces or inserts, and negative keys work. Removing a missing key
    // fails with status 5.
    void keyedTableOperations()
    {
        KeyedTextTable table;
        QVERIFY(table.add(3, QStringLiteral("three")).isOk());
        const Status duplicate = table.add(3, QStringLiteral("other"));
        QVERIFY(!duplicate.isOk());
        QCOMPARE(duplicate.number(), 457);
        QCOMPARE(table.get(3), QStringLiteral("three"));

        QCOMPARE(table.get(7), QString());
        QVERIFY(!table.contains(7));

        table.set(3, QStringLiteral("replaced"));
        table.set(-1, QStringLiteral("added"));
        QCOMPARE(table.count(), 2);
        QCOMPARE(table.get(3), QStringLiteral("replaced"));

        QVERIFY(table.remove(-1).isOk());
        const Status missing = table.remove(-1);
        QVERIFY(!missing.isOk());
        QCOMPARE(missing.number(), 5);
        QCOMPARE(table.count(), 1);

        // Keys without an entry read as empty texts, in a shared list or not.
        table.set(0, QStringLiteral("zero"));
        // texts(n) gives exactly n texts for keys 0 to n-1, with empty ones for gaps. Keys at n or
        // above are left out, so texts(2) drops "replaced" at 3.
        QCOMPARE(toStringList(table.texts(4)), QStringList({"zero", "", "", "replaced"}));
        QCOMPARE(toStringList(table.texts(2)), QStringList({"zero", ""}));
        QCOMPARE(toStringList(table.texts(6)), QStringList({"zero", "", "", "replaced", "", ""}));
        QVERIFY(table.remove(3).isOk());
        QCOMPARE(table.keys(), QList<qint16>({0}));
        QCOMPARE(toStringList(table.texts(4)), QStringList({"zero", "", "", ""}));

        // assign() puts the texts under keys 0 and 1, so a later add at 1 is refused as a
        // duplicate.
        table.assign({QStringLiteral("a"), QStringLiteral("b")});
        QCOMPARE(table.count(), 2);
        QCOMPARE(table.keys(), QList<qint16>({0, 1}));
        QVERIFY(!table.add(1, QStringLiteral("again")).isOk());

        table.clear();
        QCOMPARE(table.count(), 0);
    }

    // Texts are kept in one byte a character where they can be; every other
    // text must come back unchanged too, as a whole and appended to a line.
    void keyedTableKeepsTextsExactly_data()
    {
        // Each row's text must come back exactly, both from get() and when appended to a line.
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QStringLiteral("DSN=shop;UID=sa");
        QTest::newRow("Latin-1 accents") << QStringLiteral("Caf\u00e9 \u00ff\u00a0end");
        // 22 and 23 Latin-1 characters sit on either side of the point where, as the row names
        // say, storage moves from in place to allocated.
        QTest::newRow("longest held in place") << QStringLiteral("\u00ff").repeated(22);
        QTest::newRow("shortest allocated") << QStringLiteral("\u00ff").repeated(23);
        QTest::newRow("just past Latin-1") << QStringLiteral("Kl\u0100r");
        QTest::newRow("CJK and an emoji") << QStringLiteral("\u6570\u636e \U0001F600");
        // An unpaired surrogate and an embedded NUL must survive unchanged as well.
        QTest::newRow("unpaired surrogate") << QString(QChar(0xd800)) + QStringLiteral("x");
        QTest::newRow("embedded NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        QTest::newRow("empty") << QString();
    }

    void keyedTableKeepsTextsExactly()
    {
        QFETCH(QString, text);
        KeyedTextTable table;
        // Keys 0 and -1 are both tried, so negative keys store texts in the same way.
        for (const qint16 key : {qint16(0), qint16(-1)}) {
            table.set(key, text);
            QCOMPARE(table.get(key), text);
            QString line = QStringLiteral("--dsn=");
            // appendTo must add the stored text to the end of the line, leaving what was there
            // before.
            table.text(key).appendTo(line);
            QCOMPARE(line, QStringLiteral("--dsn=") + text);
        }
        // The stored text reports the same length as QString::size() does for the original.
        QCOMPARE(table.text(0).size(), text.size());
    }

    void failedReportsMaskPasswords_data()
    {
        // step makes one database call fail; the other columns give the report's first line, the
        // argument lines and the task.
        QTest::addColumn<FailingStep>("step");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("argumentNames");
        QTest::addColumn<QString>("argumentValues");
        QTest::addColumn<QString>("task");

        const QString addNames = QStringLiteral(
            "DatabaseName As String, DatabaseType As String, DatabaseConnectionString As String");
        const QString editNames = QStringLiteral("DatabaseNumber As Integer, ") + addNames;
        // The password shows as eight asterisks, although Secret has six characters, so the report
        // does not reveal its length.
        const QString values = QStringLiteral("Shop, SQL Server, DSN=shop;UID=sa;PWD=********");
        const auto addShop = [] {
            AddDatabase(QStringLiteral("Shop"), QStringLiteral("SQL Server"),
                        QStringLiteral("DSN=shop;UID=sa;PWD=") + Secret);
        };

        // The types table already holds key 0, so adding the first record collides there with
        // error 457; count() is still 1 afterwards.
        const FailingStep addToAKeyATableHolds = [addShop] {
            databaseRecords().types.set(0, QStringLiteral("MySQL"));
            addShop();
            QCOMPARE(databaseRecords().count(), 1);
        };
        // Names fill every key from 0 to 32767, the largest qint16, so the next key overflows with
        // error 6. The types table stays empty, so nothing was added to it.
        const FailingStep addPastTheHighestKey = [addShop] {
            for (int key = 0; key <= 32767; ++key)
                databaseRecords().names.set(qint16(key), QStringLiteral("db"));
            addShop();
            QCOMPARE(databaseRecords().count(), 32768);
            QCOMPARE(databaseRecords().types.count(), 0);
        };
        // Only key 0 exists, so editing record 1 fails with error 9, and the names stay as they
        // were. A "Password=" field is masked as well as "PWD=".
        const FailingStep editARecordThatDoesNotExist = [] {
            loadTables({QStringLiteral("Shop")}, {QStringLiteral("SQL")}, {QString()});
            EditDatabase(1, QStringLiteral("Shop"), QStringLiteral("SQL Server"),
                         QStringLiteral("DSN=shop;UID=sa;Password=") + Secret);
            QCOMPARE(entries(databaseRecords().names), QStringList{QStringLiteral("0=Shop")});
        };

        QTest::newRow("add to a key a table holds")
            << addToAKeyATableHolds
            << QStringLiteral("Error 457: This key is already associated with an element of "
                              "this collection in Module1.AddDatabase()")
            << addNames << values << QStringLiteral("Adding Database");
        QTest::newRow("add past the highest key")
            << addPastTheHighestKey << QStringLiteral("Error 6: Overflow in Module1.AddDatabase()")
            << addNames << values << QStringLiteral("Adding Database");
        QTest::newRow("edit a record that does not exist")
            << editARecordThatDoesNotExist
            << QStringLiteral("Error 9: Subscript out of range in Module1.EditDatabase()")
            << editNames << QStringLiteral("1, Shop, SQL Server, DSN=shop;UID=sa;Password=********")
            << QStringLiteral("Editing Database");
    }

    void failedReportsMaskPasswords()
    {
        QFETCH(FailingStep, step);
        QFETCH(QString, firstLine);
        QFETCH(QString, argumentNames);
        QFETCH(QString, argumentValues);
        QFETCH(QString, task);
        // Each step must give exactly one message. Its first line reads "Error N: description in
        // Module.Procedure()", and it ends with tab-indented lines for the argument names, the
        // masked values and the task.
        step();
        QCOMPARE(m_fake->messages.size(), 1);
        const QString message = m_fake->messages.first().text;
        QCOMPARE(message.section(QLatin1String("\r\n"), 0, 0), firstLine);
        const QString details = QStringLiteral("\tError Argument Names: ") + argumentNames +
                                QStringLiteral("\r\n\tError Argument Values: ") + argumentValues +
                                QStringLiteral("\r\n\tError Task: ") + task;
        QVERIFY2(message.endsWith(details), qPrintable(message));
        // The same details, followed by CRLF, must be in the log, and the password must not appear
        // anywhere in it.
        QVERIFY(logText().contains(details + QLatin1String("\r\n")));
        QVERIFY(!logText().contains(Secret));
    }

    // Each add goes through the dialog in Add mode, which opens with empty boxes and three types,
    // SQL Server selected.
    void addThroughTheDialog()
    {
        const QList<Record> added = {
            {QStringLiteral("Shop"), QStringLiteral("SQL Server"), QStringLiteral("DSN=shop")},
            {QStringLiteral("Stats"), QStringLiteral("MySQL"), QString()},
            {QStringLiteral("Staff"), QStringLiteral("Microsoft Access"), QStringLiteral("x.mdb")}};
        for (const Record &record : added) {
            QTest::mouseClick(m_window->CommandAddDatabase, Qt::LeftButton);
            FormAddDatabase *form = dialog();
            QVERIFY(form);
            QCOMPARE(globals().DatabaseDialogMode, QStringLiteral("Add"));
            QCOMPARE(form->windowTitle(), QStringLiteral("Add Database"));
            QCOMPARE(form->CommandAdd->text(), QStringLiteral("Add"));
            QCOMPARE(form->TextDatabaseName->text(), QString());
            QCOMPARE(form->TextConnectionString->text(), QString());
            QCOMPARE(form->ComboDatabaseType->count(), 3);
            QCOMPARE(form->ComboDatabaseType->currentText(), QStringLiteral("SQL Server"));

            form->TextDatabaseName->setText(record.name);
            form->ComboDatabaseType->setCurrentText(record.type);
            form->TextConnectionString->setText(record.connection);
            // Enter belongs to the text boxes, not to the buttons.
            QTest::keyClick(form->TextDatabaseName, Qt::Key_Return);
            // Return must leave the same dialog open.
            QCOMPARE(dialog(), form);

            // QPointer becomes null once the form is destroyed, so the wait below is for the
            // dialog to be deleted, not just hidden.
            QPointer<FormAddDatabase> closing(form);
            QTest::mouseClick(form->CommandAdd, Qt::LeftButton);
            QTRY_VERIFY(!closing);
            QVERIFY(!IsFormLoaded(QStringLiteral("FormAddDatabase")));
        }
        // An empty connection string is stored as an empty text under its key, not skipped.
        expectTables({QStringLiteral("Shop"), QStringLiteral("Stats"), QStringLiteral("Staff")},
                     {QStringLiteral("SQL Server"), QStringLiteral("MySQL"),
                      QStringLiteral("Microsoft Access")},
                     {QStringLiteral("DSN=shop"), QString(), QStringLiteral("x.mdb")});
        // Each list row reads "name - type".
        QCOMPARE(listTexts(),
                 QStringList({QStringLiteral("Shop - SQL Server"), QStringLiteral("Stats - MySQL"),
                              QStringLiteral("Staff - Microsoft Access")}));
        // The names are composed into the command line joined by '|'.
        QVERIFY(m_window->txtCommandLineOptions->toPlainText().contains(
            QStringLiteral("--db=\"Shop|Stats|Staff\"")));

        // Cancel, and Escape as the keyboard's close box, drop what was typed.
        const QString line = m_window->txtCommandLineOptions->toPlainText();
        const QList<std::function<void(FormAddDatabase *)>> dismissals = {
            [](FormAddDatabase *form) { QTest::mouseClick(form->CommandCancel, Qt::LeftButton); },
            [](FormAddDatabase *form) {
                QTest::keyClick(form->TextConnectionString, Qt::Key_Escape);
            },
            [](FormAddDatabase *form) { QTest::keyClick(form->ComboDatabaseType, Qt::Key_Escape); },
        };
        // After text is typed, each way of dismissing the dialog must leave the three records and
        // the command line as they were.
        for (const auto &dismiss : dismissals) {
            QTest::mouseClick(m_window->CommandAddDatabase, Qt::LeftButton);
            dialog()->TextDatabaseName->setText(QStringLiteral("Dropped"));
            dismiss(dialog());
            QTRY_VERIFY(!dialog());
            QCOMPARE(databaseRecords().count(), 3);
            QCOMPARE(m_window->txtCommandLineOptions->toPlainText(), line);
        }
        QVERIFY(m_fake->messages.isEmpty());
    }

    void captionsFitInBothModes()
    {
        // Skipped when underWine() is true, because caption widths there differ from the native
        // platform.
        if (underWine())
            QSKIP("Wine's fonts measure text unlike Windows' own");
        loadRecords(WithHiddenRecord);
        QTest::mouseClick(m_window->CommandAddDatabase, Qt::LeftButton);
        QVERIFY(dialog());
        // clippedCaptions lists the captions that do not fit; the dialog is checked in Add mode
        // and again in Edit mode, where the Add button reads Update.
        const QStringList inAddMode = clippedCaptions(dialog());
        QVERIFY2(inAddMode.isEmpty(), qPrintable(inAddMode.join(QLatin1String("; "))));
        dialog()->close();

        FormAddDatabase *form = openForEditing(0);
        QVERIFY(form);
        const QStringList inEditMode = clippedCaptions(form);
        QVERIFY2(inEditMode.isEmpty(), qPrintable(inEditMode.join(QLatin1String("; "))));
    }

    void removeSelected_data()
    {
        QTest::addColumn<QList<Record>>("records");
        QTest::addColumn<int>("row");
        // The records that stay, by their place in the records above.
        QTest::addColumn<QList<int>>("kept");

        const QList<Record> three = {
            {QStringLiteral("Shop"), QStringLiteral("SQL Server"), QStringLiteral("DSN=shop")},
            {QStringLiteral("Stats"), QStringLiteral("MySQL"), QStringLiteral("DSN=stats")},
            {QStringLiteral("Staff"), QStringLiteral("Access"), QStringLiteral("DSN=staff")}};
        QTest::newRow("first of three") << three << 0 << QList<int>{1, 2};
        QTest::newRow("middle of three") << three << 1 << QList<int>{0, 2};
        QTest::newRow("last of three") << three << 2 << QList<int>{0, 1};
        QTest::newRow("the only record") << three.mid(0, 1) << 0 << QList<int>{};
        // The list hides the unnamed record, so row 1 is the third record, Stats; removing it
        // keeps records 0 and 1.
        QTest::newRow("entry after an unnamed record") << WithHiddenRecord << 1 << QList<int>{0, 1};
        QTest::newRow("entry before an unnamed record")
            << WithHiddenRecord << 0 << QList<int>{1, 2};
        // Removing the only listed entry also removes the unnamed record, leaving every table
        // empty.
        QTest::newRow("only entry takes unnamed records along")
            << WithHiddenRecord.mid(0, 2) << 0 << QList<int>{};
    }

    // Remove is enabled only while a row is selected. After a removal, the kept records are
    // numbered again from key 0, the selection is cleared and Remove is disabled again.
    void removeSelected()
    {
        QFETCH(QList<Record>, records);
        QFETCH(int, row);
        QFETCH(QList<int>, kept);
        loadRecords(records);
        QVERIFY(!m_window->CommandRemoveDatabase->isEnabled());
        clickRow(row);
        QVERIFY(m_window->CommandRemoveDatabase->isEnabled());

        QTest::mouseClick(m_window->CommandRemoveDatabase, Qt::LeftButton);

        QStringList names, types, connections, listed;
        for (const int index : kept) {
            const Record &record = records.at(index);
            names << record.name;
            types << record.type;
            connections << record.connection;
            // Kept unnamed records stay in the tables but not in the list.
            if (!record.name.isEmpty())
                listed << record.name + QLatin1String(" - ") + record.type;
        }
        expectTables(names, types, connections);
        QCOMPARE(listTexts(), listed);
        QCOMPARE(list()->selectedRow(), -1);
        QVERIFY(!m_window->CommandRemoveDatabase->isEnabled());
        QVERIFY(m_fake->messages.isEmpty());
    }

    void removeWithNothingSelected()
    {
        loadRecords(WithHiddenRecord);
        m_window->txtStatus->setPlainText(QStringLiteral("help"));
        // Called directly because the button is disabled with no selection. Nothing is removed,
        // but composing still runs and empties the status text.
        m_window->CommandRemoveDatabase_Click();
        QCOMPARE(databaseRecords().count(), 3);
        QCOMPARE(listTexts().size(), 2);
        // Composed again all the same.
        QCOMPARE(m_window->txtStatus->toPlainText(), QString());
        QVERIFY(m_fake->messages.isEmpty());
    }

    // Edit stays enabled without a selection, yet clicking it opens no dialog and leaves the mode
    // empty.
    void editWithNothingSelectedOpensNothing()
    {
        loadRecords(WithHiddenRecord);
        QVERIFY(m_window->CommandEditDatabase->isEnabled());
        QTest::mouseClick(m_window->CommandEditDatabase, Qt::LeftButton);
        QVERIFY(!IsFormLoaded(QStringLiteral("FormAddDatabase")));
        QCOMPARE(globals().DatabaseDialogMode, QString());
    }

    void editAndUpdate_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("shown");

        // The combo selects exact type names. "SQL" and "Access" from a file map to their long
        // forms, and any other text, including a different case, shows SQL Server.
        QTest::newRow("SQL Server") << QStringLiteral("SQL Server") << QStringLiteral("SQL Server");
        QTest::newRow("Microsoft Access")
            << QStringLiteral("Microsoft Access") << QStringLiteral("Microsoft Access");
        QTest::newRow("MySQL") << QStringLiteral("MySQL") << QStringLiteral("MySQL");
        QTest::newRow("short form from a file: SQL")
            << QStringLiteral("SQL") << QStringLiteral("SQL Server");
        QTest::newRow("short form from a file: Access")
            << QStringLiteral("Access") << QStringLiteral("Microsoft Access");
        QTest::newRow("unknown type") << QStringLiteral("Oracle") << QStringLiteral("SQL Server");
        QTest::newRow("case differs") << QStringLiteral("mysql") << QStringLiteral("SQL Server");
    }

    // The list hides the unnamed record, so the second entry is the third
    // record; editing it must not touch the one in between.
    void editAndUpdate()
    {
        QFETCH(QString, type);
        QFETCH(QString, shown);
        QList<Record> records = WithHiddenRecord;
        // Only the third record's type changes; it is the one listed at row 1.
        records[2].type = type;
        loadRecords(records);

        FormAddDatabase *form = openForEditing(1);
        QVERIFY(form);
        QCOMPARE(globals().DatabaseDialogMode, QStringLiteral("Edit"));
        // The title stays "Add Database" in Edit mode; only the button text changes.
        QCOMPARE(form->windowTitle(), QStringLiteral("Add Database"));
        QCOMPARE(form->CommandAdd->text(), QStringLiteral("Update"));
        QCOMPARE(form->TextDatabaseName->text(), QStringLiteral("Stats"));
        QCOMPARE(form->TextConnectionString->text(), QStringLiteral("DSN=stats"));
        QCOMPARE(form->ComboDatabaseType->currentText(), shown);

        form->TextConnectionString->setText(QStringLiteral("DSN=stats2"));
        QTest::mouseClick(form->CommandAdd, Qt::LeftButton);
        QTRY_VERIFY(!dialog());

        // Update writes the type shown in the combo back to the record, so a short or unknown type
        // is replaced; the unnamed record in between stays the same.
        expectTables({QStringLiteral("Shop"), QString(), QStringLiteral("Stats")},
                     {QStringLiteral("SQL"), QStringLiteral("Access"), shown},
                     {QStringLiteral("DSN=shop"), QStringLiteral("DSN=hidden"),
                      QStringLiteral("DSN=stats2")});
        QCOMPARE(listTexts().at(1), QStringLiteral("Stats - ") + shown);
        QVERIFY(m_fake->messages.isEmpty());
    }

    // An unnamed record appears neither in the list nor in the command line, not even as its type
    // or connection string.
    void unnamedRecordIsNeverListedOrComposed()
    {
        loadRecords(WithHiddenRecord);
        QCOMPARE(listTexts(),
                 QStringList({QStringLiteral("Shop - SQL"), QStringLiteral("Stats - MySQL")}));
        const QString commandLine = m_window->txtCommandLineOptions->toPlainText();
        QVERIFY2(commandLine.contains(QStringLiteral("--db=\"Shop|Stats\"")),
                 qPrintable(commandLine));
        QVERIFY(!commandLine.contains(QStringLiteral("DSN=hidden")));
        QVERIFY(!commandLine.contains(QStringLiteral("Access")));
    }

    void updateAfterTheSelectionWasLost()
    {
        loadRecords(WithHiddenRecord);
        FormAddDatabase *form = openForEditing(0);
        QVERIFY(form);
        form->TextDatabaseName->setText(QStringLiteral("Changed"));
        // Any change of a setting composes again and clears the selection.
        m_window->chkVerboseMode->click();
        // With the selection lost, Update changes nothing: "Changed" is not stored, and no message
        // is shown.
        QCOMPARE(list()->selectedRow(), -1);

        QTest::mouseClick(form->CommandAdd, Qt::LeftButton);
        QTRY_VERIFY(!dialog());
        expectTables({QStringLiteral("Shop"), QString(), QStringLiteral("Stats")},
                     {QStringLiteral("SQL"), QStringLiteral("Access"), QStringLiteral("MySQL")},
                     {QStringLiteral("DSN=shop"), QStringLiteral("DSN=hidden"),
                      QStringLiteral("DSN=stats")});
        QVERIFY(m_fake->messages.isEmpty());
    }

    void addNewWhileEditingKeepsTheFields()
    {
        loadRecords(WithHiddenRecord);
        FormAddDatabase *form = openForEditing(1);
        QVERIFY(form);
        // Add while the edit dialog is open reuses the same dialog: the mode becomes Add, but the
        // button keeps "Update" and the boxes keep their values.
        QTest::mouseClick(m_window->CommandAddDatabase, Qt::LeftButton);
        QCOMPARE(dialog(), form);
        QCOMPARE(globals().DatabaseDialogMode, QStringLiteral("Add"));
        QCOMPARE(form->CommandAdd->text(), QStringLiteral("Update"));
        QCOMPARE(form->TextDatabaseName->text(), QStringLiteral("Stats"));

        form->TextDatabaseName->setText(QStringLiteral("Stats copy"));
        QTest::mouseClick(form->CommandAdd, Qt::LeftButton);
        QTRY_VERIFY(!dialog());
        // Clicking then adds the fields as a new record under key 3 and leaves Stats as it was.
        expectTables({QStringLiteral("Shop"), QString(), QStringLiteral("Stats"),
                      QStringLiteral("Stats copy")},
                     {QStringLiteral("SQL"), QStringLiteral("Access"), QStringLiteral("MySQL"),
                      QStringLiteral("MySQL")},
                     {QStringLiteral("DSN=shop"), QStringLiteral("DSN=hidden"),
                      QStringLiteral("DSN=stats"), QStringLiteral("DSN=stats")});
    }

    // A file whose lists differ in length leaves tables with different keys;
    // adding and removing then report what fails and keep every record.
    void tablesOfDifferentLengths()
    {
        // Names hold keys 0 and 1, types hold 0 to 2, and connections hold only 0.
        loadTables({QStringLiteral("Shop"), QStringLiteral("Stats")},
                   {QStringLiteral("SQL"), QStringLiteral("MySQL"), QStringLiteral("Access")},
                   {QStringLiteral("DSN=shop")});

        // The new record takes key 2, which the types table already holds. One 457 error is
        // reported, names and connections gain key 2, and types keeps "Access".
        QTest::mouseClick(m_window->CommandAddDatabase, Qt::LeftButton);
        dialog()->TextDatabaseName->setText(QStringLiteral("Staff"));
        dialog()->TextConnectionString->setText(QStringLiteral("DSN=staff"));
        QTest::mouseClick(dialog()->CommandAdd, Qt::LeftButton);
        QTRY_VERIFY(!dialog());
        QCOMPARE(m_fake->messages.size(), 1);
        QVERIFY(m_fake->messages.at(0).text.startsWith(
            QStringLiteral("Error 457: This key is already associated with an element of this "
                           "collection in Module1.AddDatabase()")));
        QCOMPARE(
            entries(databaseRecords().names),
            entries({QStringLiteral("Shop"), QStringLiteral("Stats"), QStringLiteral("Staff")}));
        QCOMPARE(
            entries(databaseRecords().types),
            entries({QStringLiteral("SQL"), QStringLiteral("MySQL"), QStringLiteral("Access")}));
        QCOMPARE(entries(databaseRecords().connectionStrings),
                 QStringList({QStringLiteral("0=DSN=shop"), QStringLiteral("2=DSN=staff")}));

        // Removing Shop reports error 5 from Form1.CommandRemoveDatabase_Click. Names and types
        // are still numbered again, and in connections key 0 becomes empty while DSN=staff moves
        // to key 1.
        clickRow(0);
        QTest::mouseClick(m_window->CommandRemoveDatabase, Qt::LeftButton);
        QCOMPARE(m_fake->messages.size(), 2);
        const QString report = m_fake->messages.at(1).text;
        QVERIFY2(report.startsWith(QStringLiteral("Error 5: Invalid procedure call or argument in "
                                                  "Form1.CommandRemoveDatabase_Click()")),
                 qPrintable(report));
        QVERIFY(report.endsWith(QStringLiteral("\tError Task: Removing Database")));
        expectTables({QStringLiteral("Stats"), QStringLiteral("Staff")},
                     {QStringLiteral("MySQL"), QStringLiteral("Access")},
                     {QString(), QStringLiteral("DSN=staff")});
        QCOMPARE(listTexts(),
                 QStringList({QStringLiteral("Stats - MySQL"), QStringLiteral("Staff - Access")}));
    }
};

// A full application is needed because the tests show windows and click them.
QTEST_MAIN(TestDatabases)
#include "tst_databases.moc"
