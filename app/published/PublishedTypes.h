/*
 * Registers each enumeration with Qt's meta-object system, so a property of such a type can be
 * converted between its number and its value name. Plain enumerations count from 0 in the order
 * written, while those meant for sets give each value its own bit and are wrapped in a QFlags
 * type. The colour constants at the end are plain ints.
 */
#pragma once
// The enumerations and sets of the window's published properties, with the value
// names scripts read and write. Names of one enumeration never repeat another's, so
// all of them live in one namespace.
#include <QObject>

namespace korvel::published {
// Gives the namespace a meta-object of its own; the Q_ENUM_NS and Q_FLAG_NS lines below need it to
// have somewhere to register.
Q_NAMESPACE

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
Q_ENUM_NS(TAlign)
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
Q_ENUM_NS(TBiDiMode)
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
Q_ENUM_NS(TFormBorderStyle)
enum TDefaultMonitor { dmDesktop, dmPrimary, dmMainForm, dmActiveForm };
Q_ENUM_NS(TDefaultMonitor)
enum TDragKind { dkDrag, dkDock };
Q_ENUM_NS(TDragKind)
enum TDragMode { dmManual, dmAutomatic };
Q_ENUM_NS(TDragMode)
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
Q_ENUM_NS(TFormStyle)
enum THelpType { htKeyword, htContext };
Q_ENUM_NS(THelpType)
enum TPosition {
    // Values follow position: poDesigned is 0 and poScreenCenter is 4. Inserting a name in the
    // middle renumbers all that come after it.
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly,
    poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter
};
Q_ENUM_NS(TPosition)
enum TPrintScale { poNone, poProportional, poPrintToFit };
Q_ENUM_NS(TPrintScale)
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
Q_ENUM_NS(TWindowState)

enum TAnchorKind { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
// Members combine by bit: akLeft with akTop is 1 | 2 = 3. A new member needs the next free power
// of two, or it would read as a mix of others.
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
Q_FLAG_NS(TAnchors)
enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
Q_DECLARE_FLAGS(TBorderIcons, TBorderIcon)
Q_FLAG_NS(TBorderIcons)

enum TFontPitch { fpDefault, fpVariable, fpFixed };
Q_ENUM_NS(TFontPitch)
enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)

enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
Q_ENUM_NS(TPenMode)
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
Q_ENUM_NS(TPenStyle)
enum TBrushStyle {
    bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};
Q_ENUM_NS(TBrushStyle)
enum TScrollBarStyle { ssRegular, ssFlat, ssHotTrack };
Q_ENUM_NS(TScrollBarStyle)
enum TMenuAutoFlag { maAutomatic, maManual, maParent };
Q_ENUM_NS(TMenuAutoFlag)

// Colour values: 0x00BBGGRR, or a system colour: 0x80000000 with the colour's index.
inline constexpr int kSystemColor = int(0x80000000u);
// The top bit marks an index rather than a mix of colours: 0x80000000 | 15 is 0x8000000F, which is
// negative as an int.
inline constexpr int clBtnFace = kSystemColor | 15;
inline constexpr int clWindowText = kSystemColor | 8;
inline constexpr int clBtnHighlight = kSystemColor | 20;
inline constexpr int clBlack = 0x000000;
inline constexpr int clWhite = 0xFFFFFF;

}  // namespace korvel::published

// With these operators, or-ing two enumerators gives the set type; without them the result is a
// plain int, which QFlags does not accept implicitly.
Q_DECLARE_OPERATORS_FOR_FLAGS(korvel::published::TAnchors)
Q_DECLARE_OPERATORS_FOR_FLAGS(korvel::published::TBorderIcons)
Q_DECLARE_OPERATORS_FOR_FLAGS(korvel::published::TFontStyles)
