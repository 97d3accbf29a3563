#include "toolkit/channel.h"

#include <gtest/gtest.h>

#include <thread>

namespace toolkit {
namespace {

TEST(Channel, DeliversInOrderFromSeveralSenders) {
  auto [sender, receiver] = channel<int>();
  Sender<int> second = sender;
  EXPECT_TRUE(sender.send(1));
  EXPECT_TRUE(second.send(2));
  EXPECT_EQ(receiver.try_recv(), 1);
  EXPECT_EQ(receiver.try_recv(), 2);
  EXPECT_EQ(receiver.try_recv(), std::nullopt);
  EXPECT_FALSE(receiver.is_closed());
}

TEST(Channel, ReceiverSeesEverySenderGoneOnlyAfterQueuedValues) {
  auto pair = channel<int>();
  {
    Sender<int> sender = std::move(pair.sender);
    sender.send(7);
  }
  EXPECT_FALSE(pair.receiver.is_closed());
  EXPECT_EQ(pair.receiver.try_recv(), 7);
  EXPECT_TRUE(pair.receiver.is_closed());
}

TEST(Channel, SendToDroppedReceiverFailsQuietly) {
  auto pair = channel<int>();
  { Receiver<int> gone = std::move(pair.receiver); }
  EXPECT_FALSE(pair.sender.send(1));
}

TEST(Channel, OneResultChannelKeepsTheFirstResult) {
  auto [sender, receiver] = one_result_channel<int>();
  EXPECT_TRUE(sender.send(1));
  EXPECT_FALSE(sender.send(2));
  EXPECT_EQ(receiver.try_recv(), 1);
}

TEST(Channel, ValuesCrossThreads) {
  auto [sender, receiver] = channel<int>();
  std::thread worker([s = sender] {
    for (int i = 0; i < 1000; ++i) s.send(i);
  });
  worker.join();
  int count = 0;
  while (receiver.try_recv()) ++count;
  EXPECT_EQ(count, 1000);
}

}  // namespace
}  // namespace toolkit
