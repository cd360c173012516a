/*
 * Publishes the main window's properties through Qt's meta-object system, in three ways. Some
 * getters and setters go straight to the surface and keep nothing here, such as the bounds, the
 * caption and the window state. Others keep a value in a private field and pass changes on, such
 * as the colour, the frame and the hint. The MEMBER properties are plain public fields that are
 * read and written without any call to the surface. The parts, such as the font and the
 * constraints, are objects of their own that report changes by signal.
 */
#pragma once
// TForm1: the main window as scripts see it through `main`. Its 94 published
// properties act on the window at once through its FormSurface; those with no meaning
// on this desktop (docking, help files, MDI, print scale) keep what scripts give them.
#include <QByteArray>
#include <QPointer>

#include "app/published/Canvas.h"
#include "app/published/Font.h"
#include "app/published/FormParts.h"
#include "app/published/FormSurface.h"
#include "app/published/Menu.h"
#include "app/published/PublishedTypes.h"
#include "luabind/qt/PublishedObject.h"

namespace korvel::published {

// A published name needs both its Q_PROPERTY line and the accessors or field that line names. A
// property that must act on the window needs READ and WRITE methods: a MEMBER property stores the
// value and runs no code of the form.
class Form final : public qt::PublishedObject {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TForm1")
    // Numbers.
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(int TransparentColorValue MEMBER transparentColorValue)
    Q_PROPERTY(int AlphaBlendValue READ AlphaBlendValue WRITE SetAlphaBlendValue)
    Q_PROPERTY(int BorderWidth MEMBER borderWidth)
    Q_PROPERTY(int PixelsPerInch MEMBER pixelsPerInch)
    Q_PROPERTY(int SnapBuffer MEMBER snapBuffer)
    Q_PROPERTY(int Cursor READ Cursor WRITE SetCursor)
    Q_PROPERTY(int HelpContext MEMBER helpContext)
    Q_PROPERTY(int Tag MEMBER tag)
    // Booleans.
    Q_PROPERTY(bool AlphaBlend READ AlphaBlend WRITE SetAlphaBlend)
    Q_PROPERTY(bool AutoScroll MEMBER autoScroll)
    Q_PROPERTY(bool AutoSize MEMBER autoSize)
    Q_PROPERTY(bool Ctl3D MEMBER ctl3D)
    Q_PROPERTY(bool DockSite MEMBER dockSite)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool KeyPreview MEMBER keyPreview)
    Q_PROPERTY(bool OldCreateOrder MEMBER oldCreateOrder)
    Q_PROPERTY(bool ParentBiDiMode MEMBER parentBiDiMode)
    Q_PROPERTY(bool ParentFont MEMBER parentFont)
    Q_PROPERTY(bool Scaled MEMBER scaled)
    Q_PROPERTY(bool ScreenSnap MEMBER screenSnap)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool TransparentColor MEMBER transparentColor)
    Q_PROPERTY(bool UseDockManager MEMBER useDockManager)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    // Enumerations.
    Q_PROPERTY(korvel::published::TAlign Align MEMBER align)
    Q_PROPERTY(korvel::published::TBiDiMode BiDiMode MEMBER biDiMode)
    Q_PROPERTY(korvel::published::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(korvel::published::TDefaultMonitor DefaultMonitor MEMBER defaultMonitor)
    Q_PROPERTY(korvel::published::TDragKind DragKind MEMBER dragKind)
    Q_PROPERTY(korvel::published::TDragMode DragMode MEMBER dragMode)
    Q_PROPERTY(korvel::published::TFormStyle FormStyle READ FormStyle WRITE SetFormStyle)
    Q_PROPERTY(korvel::published::THelpType HelpType MEMBER helpType)
    Q_PROPERTY(korvel::published::TPosition Position MEMBER position)
    Q_PROPERTY(korvel::published::TPrintScale PrintScale MEMBER printScale)
    Q_PROPERTY(korvel::published::TWindowState WindowState READ WindowState WRITE SetWindowState)
    // Sets.
    Q_PROPERTY(korvel::published::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(korvel::published::TBorderIcons BorderIcons READ BorderIcons WRITE SetBorderIcons)
    // Strings.
    Q_PROPERTY(QByteArray Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QByteArray Hint READ Hint WRITE SetHint)
    Q_PROPERTY(QByteArray HelpFile MEMBER helpFile)
    Q_PROPERTY(QByteArray HelpKeyword MEMBER helpKeyword)
    Q_PROPERTY(QByteArray Name MEMBER name)
    // Objects.
    Q_PROPERTY(korvel::qt::PublishedObject* Action READ Action WRITE SetAction)
    Q_PROPERTY(korvel::qt::PublishedObject* ActiveControl READ ActiveControl WRITE SetActiveControl)
    Q_PROPERTY(korvel::published::SizeConstraints* Constraints READ Constraints WRITE SetConstraints)
    Q_PROPERTY(korvel::published::Font* Font READ GetFont WRITE SetFont)
    Q_PROPERTY(korvel::published::ControlScrollBar* HorzScrollBar READ HorzScrollBar WRITE SetHorzScrollBar)
    Q_PROPERTY(korvel::published::Icon* Icon READ GetIcon WRITE SetIcon)
    Q_PROPERTY(korvel::published::MainMenu* Menu READ Menu WRITE SetMenu)
    Q_PROPERTY(korvel::published::MenuItem* ObjectMenuItem READ ObjectMenuItem WRITE SetObjectMenuItem)
    Q_PROPERTY(korvel::qt::PublishedObject* PopupMenu READ PopupMenu WRITE SetPopupMenu)
    Q_PROPERTY(korvel::published::ControlScrollBar* VertScrollBar READ VertScrollBar WRITE SetVertScrollBar)
    Q_PROPERTY(korvel::published::MenuItem* WindowMenu READ WindowMenu WRITE SetWindowMenu)
    // Events: the window handles only its creation and its closing itself.
    Q_PROPERTY(korvel::qt::EventHandler OnActivate MEMBER OnActivate)
    Q_PROPERTY(korvel::qt::EventHandler OnCanResize MEMBER OnCanResize)
    Q_PROPERTY(korvel::qt::EventHandler OnClick MEMBER OnClick)
    Q_PROPERTY(korvel::qt::EventHandler OnClose MEMBER OnClose)
    Q_PROPERTY(korvel::qt::EventHandler OnCloseQuery MEMBER OnCloseQuery)
    Q_PROPERTY(korvel::qt::EventHandler OnConstrainedResize MEMBER OnConstrainedResize)
    Q_PROPERTY(korvel::qt::EventHandler OnContextPopup MEMBER OnContextPopup)
    Q_PROPERTY(korvel::qt::EventHandler OnCreate MEMBER OnCreate)
    Q_PROPERTY(korvel::qt::EventHandler OnDblClick MEMBER OnDblClick)
    Q_PROPERTY(korvel::qt::EventHandler OnDeactivate MEMBER OnDeactivate)
    Q_PROPERTY(korvel::qt::EventHandler OnDestroy MEMBER OnDestroy)
    Q_PROPERTY(korvel::qt::EventHandler OnDockDrop MEMBER OnDockDrop)
    Q_PROPERTY(korvel::qt::EventHandler OnDockOver MEMBER OnDockOver)
    Q_PROPERTY(korvel::qt::EventHandler OnDragDrop MEMBER OnDragDrop)
    Q_PROPERTY(korvel::qt::EventHandler OnDragOver MEMBER OnDragOver)
    Q_PROPERTY(korvel::qt::EventHandler OnEndDock MEMBER OnEndDock)
    Q_PROPERTY(korvel::qt::EventHandler OnGetSiteInfo MEMBER OnGetSiteInfo)
    Q_PROPERTY(korvel::qt::EventHandler OnHelp MEMBER OnHelp)
    Q_PROPERTY(korvel::qt::EventHandler OnHide MEMBER OnHide)
    Q_PROPERTY(korvel::qt::EventHandler OnKeyDown MEMBER OnKeyDown)
    Q_PROPERTY(korvel::qt::EventHandler OnKeyPress MEMBER OnKeyPress)
    Q_PROPERTY(korvel::qt::EventHandler OnKeyUp MEMBER OnKeyUp)
    Q_PROPERTY(korvel::qt::EventHandler OnMouseDown MEMBER OnMouseDown)
    Q_PROPERTY(korvel::qt::EventHandler OnMouseMove MEMBER OnMouseMove)
    Q_PROPERTY(korvel::qt::EventHandler OnMouseUp MEMBER OnMouseUp)
    Q_PROPERTY(korvel::qt::EventHandler OnMouseWheel MEMBER OnMouseWheel)
    Q_PROPERTY(korvel::qt::EventHandler OnMouseWheelDown MEMBER OnMouseWheelDown)
    Q_PROPERTY(korvel::qt::EventHandler OnMouseWheelUp MEMBER OnMouseWheelUp)
    Q_PROPERTY(korvel::qt::EventHandler OnPaint MEMBER OnPaint)
    Q_PROPERTY(korvel::qt::EventHandler OnResize MEMBER OnResize)
    Q_PROPERTY(korvel::qt::EventHandler OnShortCut MEMBER OnShortCut)
    Q_PROPERTY(korvel::qt::EventHandler OnShow MEMBER OnShow)
    Q_PROPERTY(korvel::qt::EventHandler OnStartDock MEMBER OnStartDock)
    Q_PROPERTY(korvel::qt::EventHandler OnUnDock MEMBER OnUnDock)

public:
    // The surface is kept by reference, so it must outlive the form. RemoteShell passes itself and
    // holds the form as a member, which gives that order. Nothing is sent to the surface during
    // construction; the connections made there carry only later changes of the font and the
    // constraints.
    explicit Form(FormSurface& surface, QObject* parent = nullptr);

    // The four bounds are asked of the surface at each read, never cached, so a script reads back
    // the place and size as fitted, which can differ from what it assigned.
    int Left() const { return surface_.Bounds().left; }
    int Top() const { return surface_.Bounds().top; }
    int Width() const { return surface_.Bounds().width; }
    int Height() const { return surface_.Bounds().height; }
    // Each of these four changes one value of the current bounds. A script that sets Left and then
    // Top therefore makes two separate moves, each fitted on the screen by itself.
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    // The client size is the surface's own answer and not derived from Width; the client setters
    // use the difference between the two as the size of the frame.
    int ClientWidth() const { return surface_.ClientWidth(); }
    int ClientHeight() const { return surface_.ClientHeight(); }
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    // Answered from color_, the last colour a script gave, without asking the surface.
    int Color() const { return color_; }
    void SetColor(int color);
    // Reads back the stored value even while blending is off, so it need not be the opacity last
    // sent to the surface.
    int AlphaBlendValue() const { return alphaBlendValue_; }
    void SetAlphaBlendValue(int value);
    bool AlphaBlend() const { return alphaBlend_; }
    void SetAlphaBlend(bool on);
    int Cursor() const { return cursor_; }
    void SetCursor(int cursor);
    // Enabled and Visible keep no copy here: reading and writing both go to the surface, so a
    // change made there by other means shows up in the next read.
    bool Enabled() const { return surface_.IsEnabled(); }
    void SetEnabled(bool enabled) { surface_.SetEnabled(enabled); }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);
    // The text is kept whether or not hints are shown. While ShowHint is off the tool tip is
    // empty, and turning it on sends the stored text.
    QByteArray Hint() const { return hint_; }
    void SetHint(const QByteArray& hint);
    bool Visible() const { return surface_.IsShown(); }
    void SetVisible(bool visible) { surface_.SetShown(visible); }
    // The frame holds its style and its icons as plain integers, so the getters turn them back
    // into the published types.
    TFormBorderStyle BorderStyle() const { return TFormBorderStyle(frame_.borderStyle); }
    void SetBorderStyle(TFormBorderStyle style);
    // Kept apart from the frame, which knows only whether the window stays on top; without
    // formStyle_ the other styles could not be told apart when read back.
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style);
    TBorderIcons BorderIcons() const { return TBorderIcons(frame_.borderIcons); }
    void SetBorderIcons(TBorderIcons icons);
    // The state passes between enumeration and integer unchanged, so the surface's numbers must be
    // those of TWindowState.
    TWindowState WindowState() const { return TWindowState(surface_.State()); }
    void SetWindowState(TWindowState state) { surface_.SetState(state); }
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors anchors) { anchors_ = anchors; }
    // The caption is copied byte for byte both ways with no change of encoding, so text in the
    // game's code page comes back as it was given.
    QByteArray Caption() const { return QByteArray::fromStdString(surface_.Caption()); }
    void SetCaption(const QByteArray& caption) { surface_.SetCaption(caption.toStdString()); }

    // Action, ActiveControl and PopupMenu are remembered and returned; setting one does nothing
    // else to the window.
    qt::PublishedObject* Action() const { return action_; }
    void SetAction(qt::PublishedObject* action) { action_ = action; }
    qt::PublishedObject* ActiveControl() const { return activeControl_; }
    void SetActiveControl(qt::PublishedObject* control) { activeControl_ = control; }
    SizeConstraints* Constraints() const { return constraints_; }
    // Takes the values of the given object, not the object: the form's own constraints stay in
    // place, and with them the connection to ApplyLimits.
    void SetConstraints(SizeConstraints* constraints);
    published::Font* GetFont() const { return font_; }
    // Assign gives one change notice for all the values, so the surface is sent the new look once.
    // The form keeps its own font object, and later changes to the given one do not follow.
    void SetFont(published::Font* font) { font_->Assign(*font); }
    ControlScrollBar* HorzScrollBar() const { return horzScrollBar_; }
    // The values are copied into the form's own bar, so a script that already holds that bar sees
    // them too.
    void SetHorzScrollBar(ControlScrollBar* bar) { CopyScrollBar(*bar, *horzScrollBar_); }
    published::Icon* GetIcon() const { return icon_; }
    // Assigning an icon changes nothing; the form keeps the one it was made with.
    void SetIcon(published::Icon*) {}
    MainMenu* Menu() const { return menu_; }
    // Unlike the font and the scroll bars, the menu is replaced and not copied into. The menu made
    // in the constructor stays a child of the form even when another takes its place.
    void SetMenu(MainMenu* menu) { menu_ = menu; }
    MenuItem* ObjectMenuItem() const { return objectMenuItem_; }
    void SetObjectMenuItem(MenuItem* item) { objectMenuItem_ = item; }
    qt::PublishedObject* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(qt::PublishedObject* menu) { popupMenu_ = menu; }
    ControlScrollBar* VertScrollBar() const { return vertScrollBar_; }
    void SetVertScrollBar(ControlScrollBar* bar) { CopyScrollBar(*bar, *vertScrollBar_); }
    MenuItem* WindowMenu() const { return windowMenu_; }
    void SetWindowMenu(MenuItem* item) { windowMenu_ = item; }

    // The canvas has no Q_PROPERTY line, so it is reached through this override of the base class
    // and not by property lookup.
    QObject* Canvas() const override { return canvas_; }

    // Whether closing the window runs its own close handler (which keeps the state file).
    bool HandlesClose() const { return OnClose.assigned; }
    // Full screen: no frame and above every other window, or back to a fixed frame.
    void SetFullScreenFrame(bool fullScreen);

    // From here to name, the fields back MEMBER properties. Their initial values are what a script
    // reads before it assigns any, and an assignment changes the field alone.
    int transparentColorValue = clBlack;
    int borderWidth = 0;
    // Starts from the font's own constant, so both speak of the same scale: at 96, a Size of 9 is
    // a Height of -9 * 96 / 72 = -12.
    int pixelsPerInch = published::Font::kPixelsPerInch;
    int snapBuffer = 10;
    int helpContext = 0;
    int tag = 0;
    bool autoScroll = true;
    bool autoSize = false;
    bool ctl3D = true;
    bool dockSite = false;
    bool keyPreview = false;
    bool oldCreateOrder = false;
    bool parentBiDiMode = true;
    bool parentFont = false;
    bool scaled = true;
    bool screenSnap = false;
    bool transparentColor = false;
    bool useDockManager = false;
    TAlign align = alNone;
    TBiDiMode biDiMode = bdLeftToRight;
    TDefaultMonitor defaultMonitor = dmActiveForm;
    TDragKind dragKind = dkDrag;
    TDragMode dragMode = dmManual;
    THelpType helpType = htContext;
    TPosition position = poScreenCenter;
    TPrintScale printScale = poProportional;
    QByteArray helpFile;
    QByteArray helpKeyword;
    // Starts equal to the object name set in the constructor but is separate from it: a script
    // that changes Name does not rename the QObject.
    QByteArray name = "Form1";
    // The first value of each handler is its assigned flag, the one HandlesClose reads; false
    // means that the event starts without a handler.
    qt::EventHandler OnActivate{ false, -1 };
    qt::EventHandler OnCanResize{ false, -1 };
    qt::EventHandler OnClick{ false, -1 };
    // Assigned from the start, so HandlesClose is true until a script changes this property.
    qt::EventHandler OnClose{ true, -1 };
    qt::EventHandler OnCloseQuery{ false, -1 };
    qt::EventHandler OnConstrainedResize{ false, -1 };
    qt::EventHandler OnContextPopup{ false, -1 };
    // The other event besides OnClose that starts assigned.
    qt::EventHandler OnCreate{ true, -1 };
    qt::EventHandler OnDblClick{ false, -1 };
    qt::EventHandler OnDeactivate{ false, -1 };
    qt::EventHandler OnDestroy{ false, -1 };
    qt::EventHandler OnDockDrop{ false, -1 };
    qt::EventHandler OnDockOver{ false, -1 };
    qt::EventHandler OnDragDrop{ false, -1 };
    qt::EventHandler OnDragOver{ false, -1 };
    qt::EventHandler OnEndDock{ false, -1 };
    qt::EventHandler OnGetSiteInfo{ false, -1 };
    qt::EventHandler OnHelp{ false, -1 };
    qt::EventHandler OnHide{ false, -1 };
    qt::EventHandler OnKeyDown{ false, -1 };
    qt::EventHandler OnKeyPress{ false, -1 };
    qt::EventHandler OnKeyUp{ false, -1 };
    qt::EventHandler OnMouseDown{ false, -1 };
    qt::EventHandler OnMouseMove{ false, -1 };
    qt::EventHandler OnMouseUp{ false, -1 };
    qt::EventHandler OnMouseWheel{ false, -1 };
    qt::EventHandler OnMouseWheelDown{ false, -1 };
    qt::EventHandler OnMouseWheelUp{ false, -1 };
    qt::EventHandler OnPaint{ false, -1 };
    qt::EventHandler OnResize{ false, -1 };
    qt::EventHandler OnShortCut{ false, -1 };
    qt::EventHandler OnShow{ false, -1 };
    qt::EventHandler OnStartDock{ false, -1 };
    qt::EventHandler OnUnDock{ false, -1 };

private:
    // Every size and place a script gives goes to the window fitted on its screen.
    void Place(const WindowBounds& bounds);
    // Runs on each change signal of the constraints and once at the end of SetConstraints. It
    // sends the limits first and then, where the window breaks them, new bounds.
    void ApplyLimits();
    static void CopyScrollBar(const ControlScrollBar& from, ControlScrollBar& to);

    // Not owned, and fixed for the form's whole life.
    FormSurface& surface_;
    int color_ = clBtnFace;
    // Kept within 0 to 255 by the setter's mask.
    int alphaBlendValue_ = 255;
    bool alphaBlend_ = false;
    int cursor_ = 0;
    bool showHint_ = false;
    // Stored as bytes and turned into a std::string only when it is sent as the tool tip.
    QByteArray hint_;
    // The surface takes the frame whole, so each setter changes its own part here and sends all of
    // it; the parts it did not touch go along as they were.
    FrameLook frame_{bsSizeable, biSystemMenu | biMinimize | biMaximize, false};
    // Must agree with frame_.stayOnTop, which is true exactly when this is fsStayOnTop.
    // SetFormStyle and SetFullScreenFrame change the two together, and new code that sets one has
    // to set the other.
    TFormStyle formStyle_ = fsNormal;
    TAnchors anchors_ = TAnchors(akLeft | akTop);
    // A QPointer turns null when its object is destroyed, so an object a script assigned and later
    // freed reads back as null and not as a dangling pointer. These pointers own nothing.
    QPointer<qt::PublishedObject> action_;
    QPointer<qt::PublishedObject> activeControl_;
    QPointer<qt::PublishedObject> popupMenu_;
    // Made by the form, yet a QPointer like the others, because SetMenu can point it at a menu the
    // form does not own.
    QPointer<MainMenu> menu_;
    QPointer<MenuItem> objectMenuItem_;
    QPointer<MenuItem> windowMenu_;
    // From here on, the parts are created once with the form as their parent, so Qt deletes them
    // with it. They are never pointed elsewhere, which keeps the signal connections of the font
    // and the constraints valid.
    SizeConstraints* constraints_;
    published::Font* font_;
    ControlScrollBar* horzScrollBar_;
    ControlScrollBar* vertScrollBar_;
    published::Icon* icon_;
    // The type is qualified because inside this class the bare name Canvas means the method.
    published::Canvas* canvas_;
};

}  // namespace korvel::published
