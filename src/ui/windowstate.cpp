#include "ui/windowstate.h"

#include "ui/columnwidths.h"
#include "ui/mainlayout.h"
#include "ui/zoom.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <optional>

namespace {

const QString PositionKey = QStringLiteral("Window/Position");
const QString SizeKey = QStringLiteral("Window/Size");
const QString MaximizedKey = QStringLiteral("Window/Maximized");
const QString EditingHeightKey = QStringLiteral("Window/EditingHeight");
const QString FileListWidthKey = QStringLiteral("Window/FileListWidth");
const QString OtherLangsWidthKey = QStringLiteral("Window/OtherLanguagesWidth");
const QString ColumnWidthsKey = QStringLiteral("View/ColumnWidths");
const QString ZoomKey = QStringLiteral("View/Zoom");

// A stored value of type T; none when it is missing or of another type.
template <class T> std::optional<T> StoredValue(const QSettings& Settings, const QString& Key) {
  const QVariant Value = Settings.value(Key);
  if (Value.typeId() != qMetaTypeId<T>())
    return std::nullopt;
  return Value.value<T>();
}

// Numbers and flags come back from the settings file as texts.
std::optional<int> StoredInt(const QSettings& Settings, const QString& Key) {
  bool Ok = false;
  const int Value = Settings.value(Key).toInt(&Ok);
  return Ok ? std::optional<int>(Value) : std::nullopt;
}

std::optional<bool> StoredBool(const QSettings& Settings, const QString& Key) {
  const QVariant Value = Settings.value(Key);
  if (Value.typeId() == QMetaType::Bool)
    return Value.toBool();
  const QString Text = Value.toString();
  if (Text == QLatin1String("true") || Text == QLatin1String("false"))
    return Text == QLatin1String("true");
  return std::nullopt;
}

// The widths stored as "120 0 0"; none unless there are three numbers.
std::optional<QList<int>> StoredWidths(const QSettings& Settings, const QString& Key, int Widest) {
  const QStringList Texts = Settings.value(Key).toString().split(QLatin1Char(' '));
  if (Texts.size() != TColumnWidths::ColumnCount)
    return std::nullopt;
  QList<int> Widths;
  for (const QString& Text : Texts) {
    bool Ok = false;
    const int Width = Text.toInt(&Ok);
    if (!Ok || Width < 0 || Width > Widest)
      return std::nullopt;
    Widths.append(Width);
  }
  return Widths;
}

QString WidthsText(const QList<int>& Widths) {
  QStringList Texts;
  for (int Width : Widths)
    Texts.append(QString::number(Width));
  return Texts.join(QLatin1Char(' '));
}

// The work area of all the screens together, the bound of any sensible size.
QRect DesktopArea() {
  const QScreen* Screen = QGuiApplication::primaryScreen();
  return Screen ? Screen->availableVirtualGeometry() : QRect();
}

// A window of this outer place and inner size can be seen and moved: it is not
// under its minimum size, and one screen's work area holds its size and the
// middle of its top edge, where the title bar is.
bool IsReachable(const QPoint& Position, const QSize& Size, const QSize& Minimum) {
  if (Size.width() < Minimum.width() || Size.height() < Minimum.height())
    return false;
  const QPoint TopMiddle = Position + QPoint(Size.width() / 2, 0);
  for (const QScreen* Screen : QGuiApplication::screens()) {
    const QRect Area = Screen->availableGeometry();
    if (Area.contains(TopMiddle) && Size.width() <= Area.width() && Size.height() <= Area.height())
      return true;
  }
  return false;
}

} // namespace

TWindowState::TWindowState(QMainWindow* MainWindow, QSplitter* FileSplitter,
                           TKeptPaneSize* Heights, TKeptPaneSize* OtherLangs,
                           TColumnWidths* ColumnWidths, TZoom* TextZoom)
    : Window(MainWindow), Splitter1(FileSplitter), PaneHeights(Heights), OtherLangsWidth(OtherLangs),
      Columns(ColumnWidths), Zoom(TextZoom) {}

void TWindowState::Save() const {
  QSettings Settings;
  SaveGeometry(Settings);
  Settings.setValue(EditingHeightKey, PaneHeights->NaturalSize());
  Settings.setValue(FileListWidthKey, Splitter1->sizes().value(0));
  Settings.setValue(OtherLangsWidthKey, OtherLangsWidth->NaturalSize());
  Settings.setValue(ColumnWidthsKey, WidthsText(Columns->UserWidths()));
  Settings.setValue(ZoomKey, Zoom->Percent());
}

// The place and size of the window when it is neither maximised nor minimised:
// the outer top-left corner and the inner size, as a move and a resize take
// them back.
void TWindowState::SaveGeometry(QSettings& Settings) const {
  const bool Maximized = Window->isMaximized();
  Settings.setValue(MaximizedKey, Maximized);
  const QRect Normal = Maximized ? Window->normalGeometry() : Window->geometry();
  if (!Normal.isValid())
    return;
  const QPoint FrameOffset = Window->geometry().topLeft() - Window->pos();
  Settings.setValue(PositionKey, Normal.topLeft() - FrameOffset);
  Settings.setValue(SizeKey, Normal.size());
}

void TWindowState::Restore() const {
  const QSettings Settings;
  RestoreGeometry(Settings);
  RestorePanes(Settings);
  if (const auto Widths = StoredWidths(Settings, ColumnWidthsKey, DesktopArea().width()))
    Columns->SetUserWidths(*Widths);
  if (const auto Percent = StoredInt(Settings, ZoomKey))
    Zoom->SetPercent(*Percent);
}

void TWindowState::RestoreGeometry(const QSettings& Settings) const {
  const auto Position = StoredValue<QPoint>(Settings, PositionKey);
  const auto Size = StoredValue<QSize>(Settings, SizeKey);
  if (Position && Size && IsReachable(*Position, *Size, Window->minimumSize())) {
    Window->resize(*Size);
    Window->move(*Position);
  }
  if (StoredBool(Settings, MaximizedKey).value_or(false))
    Window->setWindowState(Window->windowState() | Qt::WindowMaximized);
}

// The editing panel's height, and the widths of the file list and of the other
// languages, or their folding.
void TWindowState::RestorePanes(const QSettings& Settings) const {
  const QRect Desktop = DesktopArea();
  const auto Height = StoredInt(Settings, EditingHeightKey);
  if (Height && *Height >= MainLayout::PaneMinHeight && *Height <= Desktop.height())
    PaneHeights->SetNaturalSize(*Height);
  const auto Width = StoredInt(Settings, FileListWidthKey);
  if (Width && (*Width == 0 || (*Width > MainLayout::LangFilesMinWidth &&
                                *Width <= Desktop.width() - MainLayout::LangFilesMinWidth)))
    Splitter1->setSizes({*Width, Splitter1->width() - *Width});
  const auto OtherWidth = StoredInt(Settings, OtherLangsWidthKey);
  if (OtherWidth && *OtherWidth >= 0 && *OtherWidth <= Desktop.width())
    OtherLangsWidth->SetNaturalSize(*OtherWidth);
}
