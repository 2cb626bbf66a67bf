#pragma once
// What the main window keeps between runs in the settings: its place and size
// (and whether it was maximised), the heights of its panes, the widths of the
// file list and of the other languages (0 when folded), the widths the user gave the string table's
// columns, and the zoom. Each is restored over the first-run layout only when
// it is whole and sensible; a missing, damaged or absurd one leaves that part
// of the first-run layout.

class QMainWindow;
class QSettings;
class QSplitter;
class TColumnWidths;
class TKeptPaneSize;
class TZoom;

class TWindowState {
public:
  TWindowState() = default;
  TWindowState(QMainWindow* Window, QSplitter* Splitter1, TKeptPaneSize* PaneHeights,
               TKeptPaneSize* OtherLangsWidth, TColumnWidths* Columns, TZoom* Zoom);

  void Save() const;
  void Restore() const;

private:
  void SaveGeometry(QSettings& Settings) const;
  void RestoreGeometry(const QSettings& Settings) const;
  void RestorePanes(const QSettings& Settings) const;

  QMainWindow* Window = nullptr;
  QSplitter* Splitter1 = nullptr;
  TKeptPaneSize* PaneHeights = nullptr;
  TKeptPaneSize* OtherLangsWidth = nullptr;
  TColumnWidths* Columns = nullptr;
  TZoom* Zoom = nullptr;
};
