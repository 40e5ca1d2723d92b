#pragma once
// The batch-filtering agreement frame of the proxy-purchase confirmation: its built-in text,
// shown as soon as it is made; it asks the service for nothing.

#include "ui/purchase/fraDgProtocol.h"

class TfaDgprotocolBat : public TfaDgAgreement {
    Q_OBJECT
public:
    explicit TfaDgprotocolBat(QWidget* owner = nullptr);
};
