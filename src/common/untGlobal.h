#pragma once
// The global services object: error report and message boxes, file and folder
// utilities, list rows and number texts, progress values and the list search.
// Every operation catches its own ordinary errors, reports them and returns a
// neutral result.

#include "common/untPlatform.h"
#include "core/error.h"
#include "core/paths.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class QLabel;
class QProgressBar;
class QTreeWidgetItem;
class QWidget;
class TListView;
class TStringView;
class TSpecialPaths;

inline const QString ErrorPrefix = QStringLiteral("Si è verificato il seguente errore");

class TGlobal {
public:
  TGlobal();
  ~TGlobal();
  TGlobal(const TGlobal&) = delete;
  TGlobal& operator=(const TGlobal&) = delete;

  // Error reporting and message boxes.
  void ReportError(const QString& Context, const QString& ErrorText, int Icon = MB_ICONERROR,
                   const QString& PreText = QString(), const QString& PostText = QString(),
                   const QString& Prefix = ErrorPrefix);
  // A failure of the core in the error report: after the context, its text;
  // PostText, when given, follows it.
  void ReportError(const QString& Context, const TError& Error, int Icon = MB_ICONERROR,
                   const QString& PostText = QString());
  int ShowMessageBox(const QString& Text, const QString& Caption, int Flags);
  // A warning with the program's title and an OK button.
  void ShowWarning(const QString& Text);
  void CenterWindow(QWidget* Form);
  // Test seams: the work area that CenterWindow uses (an invalid size restores the
  // screen's), and a failure of the report's composition.
  static void SetWorkAreaForTests(const QSize& Size);
  static void SetReportCompositionFailureForTests(bool Fail);

  // Progress.
  int32_t Percent(int64_t Total, int64_t Part);
  void UpdateProgressBar(QProgressBar* Bar, QLabel* PercLabel, int64_t Total, int64_t Part);

  // Search of a list view, continuing after the row found last time.
  bool FindInListView(TStringView* ListView, const QString& Text);
  int32_t intFindIndex = 0;
  QString strFindText;

  // Files and folders. Paths use "/" and carry no trailing separator.
  QString RemoveTrailingBackslashes(const QString& Path);
  void CreateFolder(const QString& Folder);
  void FindFiles(const QString& Folder, const QString& Pattern, QStringList& List);
  // Reason, when given, receives why a copy of an existing file failed.
  bool CopyFileToFolder(const QString& Source, const QString& Folder, const QString& NewName,
                        QString* Reason = nullptr);
  int64_t FileSizeOf(const QString& Path);
  QString FormatFileSize(double Size);
  QString CapitalizeFirst(const QString& Text);
  QString FileDateTimeText(const QString& Path);
  bool DeleteFileChecked(const QString& Path);
  QString FileNameOnly(const QString& Path);
  bool SaveTextFile(const QString& FileName, const QString& Text);

  // Text services.
  QString SplitLine(const QString& Text, int32_t N, QChar Separator, bool TrimField);
  QTreeWidgetItem* AddListRow(TListView* ListView, const QString& Caption,
                              const QStringList& SubItems, int32_t ImageIndex);
  QString FormatNumber(int32_t Value);
  QString ReplaceText(const QString& Text, const QString& OldPattern, const QString& NewPattern);

  TSpecialPaths* SpecialPaths() const { return Paths.get(); }

private:
  std::unique_ptr<TSpecialPaths> Paths;
  bool InReport = false;
};

extern TGlobal* Global;
