/*
 * Declares the start screen. Its widgets are public pointers to children of the panel that owns
 * them, its click handlers are private slots, and showFolder() is public so the folder label can
 * be refreshed from outside after the data folder changes.
 */
#pragma once

#include "common/FullScreenWindow.h"

class ImageButton;
class QLabel;
class SvgPicture;

// The start screen: every activity begins here.
class TfrmAvvio : public FullScreenWindow
{
    Q_OBJECT
public:
    explicit TfrmAvvio(Services &services);

    SvgPicture *imgTitolo;
    SvgPicture *imgSottotitolo;
    ImageButton *imgCreazione;
    ImageButton *btnCreazione;
    ImageButton *imgApertura;
    ImageButton *btnApertura;
    ImageButton *imgClassifiche;
    ImageButton *btnClassifiche;
    ImageButton *imgGuida;
    ImageButton *imgInfo;
    ImageButton *imgCopyright;
    ImageButton *imgSito;
    ImageButton *imgEsci;
    ImageButton *btnCartella;
    QLabel *lblCartella; // the data folder in use

    // Shows the data folder in use.
    void showFolder();

protected:
    void FormShow() override;
    void FormClose() override;

private slots:
    void imgCreazioneClick();
    void imgAperturaClick();
    void imgClassificheClick();
    void imgGuidaClick();
    void imgInfoClick();
    void imgCopyrightClick();
    void imgSitoClick();
    void imgEsciClick();
    void btnCartellaClick();
};
