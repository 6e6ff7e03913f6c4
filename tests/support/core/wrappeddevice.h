#pragma once

#include <QIODevice>

#include <memory>

// A device around a file of the system's access, which test accesses subclass to
// change or watch its reads and writes. Seeks, size and close go to the file.
class WrappedDevice : public QIODevice
{
public:
    explicit WrappedDevice(std::unique_ptr<QIODevice> inner) : m_inner(std::move(inner))
    {
        QIODevice::open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    }
    QIODevice *inner() const { return m_inner.get(); }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_inner->size(); }
    bool seek(qint64 pos) override { return QIODevice::seek(pos) && m_inner->seek(pos); }
    void close() override
    {
        m_inner->close();
        QIODevice::close();
    }

protected:
    std::unique_ptr<QIODevice> m_inner;
};
