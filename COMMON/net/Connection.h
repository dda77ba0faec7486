#pragma once
// The face of the network library that the request channel sees. CConnection
// holds the packing parameters and sends one request: message header and data,
// packed, cut into pieces, sent over the link, and the reply unpacked into a
// NETREPLY. CKelConnect is the concrete connection over one CKelClient.
//
// SendRequest leaves, through SetLastError, NETERR_SEND_FAILED (0x20000003),
// NETERR_TIMEOUT (0x20000004), NETERR_PACK_FAILED (0x20000005), NETERR_LINK_LOST
// (0x20000006: the link went while the request was out) or NETERR_NOT_CONNECTED
// (0x20000007: the link was gone before it, nothing sent) when it fails.

#include "COMMON/net/KelClient.h"
#include "COMMON/net/NetRecords.h"

class CConnection {
 public:
  CConnection(const BYTE* keyBlock = nullptr, int keyBits = 0, DWORD cipherMethod = 0, DWORD compressionMethod = 0);
  virtual ~CConnection() = default;
  CConnection(const CConnection&) = delete;
  CConnection& operator=(const CConnection&) = delete;

  virtual BOOL SetParams(const BYTE* keyBlock, int keyBits, DWORD cipherMethod, DWORD compressionMethod);
  // message: {first word, code, length, data}. linkHeader gives the request id to
  // answer (kind 2) and whether a reply is wanted; the reply's data then belongs
  // to the caller (FreeReply). A reply is not touched when none is wanted.
  virtual BOOL SendRequest(const NETLINKHEADER* linkHeader, const NETREPLY* message, NETREPLY* reply, DWORD timeoutMs,
                           int kind, BOOL ackWanted);
  // The joined reply of the last request (delete[]).
  virtual BOOL Receive(BYTE** outData, DWORD* outLength) = 0;
  // The reply of the last request when it is stored (both packing steps off),
  // read straight from the link's join buffer; FALSE leaves it for Receive.
  virtual BOOL ReceiveStored(NETREPLY* out) { return FALSE; }
  virtual BOOL Send(CBuffer* pieces, int kind, int requestId, int* outTimedOut, int* outTries, DWORD replyTimeoutMs,
                    BOOL replyWanted, BOOL ackWanted) = 0;

  // The link was lost since it was connected (see CSyncClient::LinkLost).
  virtual BOOL LinkLost() const { return FALSE; }

  int GetSocket() const { return m_socket; }

 protected:
  int m_socket = 0;  // of the connected client; 0 before Connect
  const BYTE* m_keyBlock;
  int m_keyBits;
  DWORD m_cipherMethod;
  DWORD m_compressionMethod;
};

class CKelConnect : public CConnection {
 public:
  // The request channel of both programs passes (null, 0, 0, 0, 3, 500).
  CKelConnect(const BYTE* keyBlock, int keyBits, DWORD cipherMethod, DWORD compressionMethod, int tryCount,
              int ackWaitMs);
  ~CKelConnect() override;

  BOOL SetParams(const BYTE* keyBlock, int keyBits, DWORD cipherMethod, DWORD compressionMethod) override;
  BOOL Receive(BYTE** outData, DWORD* outLength) override;
  BOOL ReceiveStored(NETREPLY* out) override;
  BOOL Send(CBuffer* pieces, int kind, int requestId, int* outTimedOut, int* outTries, DWORD replyTimeoutMs,
            BOOL replyWanted, BOOL ackWanted) override;
  BOOL LinkLost() const override { return m_client->LinkLost(); }

  // Starts the client and connects it (TCP connect and hello) within
  // timeoutSeconds.
  BOOL Connect(const char* host, int port, HWND notifyWindow, DWORD notifyThread, int timeoutSeconds);
  // Stops the client; a link that was up is reported closed (code 1) once.
  BOOL Close();
  void SetNotify(HWND window, DWORD thread);

  CKelClient* GetClient() { return m_client; }

 private:
  CKelClient* m_client;
};
