#pragma once
// The small always-on-top window that shows what a long operation is doing and
// how far it has got.

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>
#include <cstdint>

class TFormWait : public QWidget {
  Q_OBJECT
public:
  explicit TFormWait(QWidget* Parent = nullptr);

  QLabel* Image1;
  QLabel* labActivity;
  QLabel* labPerc;
  QProgressBar* pbProgress;

  void FormCreate();
  void ShowWait(QWidget* Owner, const QString& Caption);
  void SetActivity(const QString& Activity);
  void SetProgress(int64_t Done, int64_t Total);

protected:
  // Hidden, it gives the activation back to the window that waited when that
  // was the active one: the keyboard reaches it again, whether or not the
  // platform moved the activation to the wait window meanwhile.
  void hideEvent(QHideEvent* Event) override;

private:
  QPointer<QWidget> Waiting;
};

extern TFormWait* FormWait;
