/*
 * Checks the multi-sender channel. Values from copied senders come out in send order, and the
 * receiver reports closed only once every sender is gone and the queue is empty. Sending fails
 * after the receiver is dropped, a one-result channel keeps only its first send, and two senders
 * on separate threads each keep their own order.
 */
#include "toolkit/channel.h"

#include <gtest/gtest.h>

#include <thread>

namespace toolkit {
namespace {

TEST(Channel, DeliversInOrderFromSeveralSenders) {
  auto [sender, receiver] = channel<int>();
  // Copying a Sender gives a second handle on the same queue, so both sends land in one ordered
  // stream.
  Sender<int> second = sender;
  EXPECT_TRUE(sender.send(1));
  EXPECT_TRUE(second.send(2));
  EXPECT_EQ(receiver.try_recv(), 1);
  EXPECT_EQ(receiver.try_recv(), 2);
  // An empty queue yields nullopt, but the channel is not closed while both senders are still
  // alive.
  EXPECT_EQ(receiver.try_recv(), std::nullopt);
  EXPECT_FALSE(receiver.is_closed());
}

TEST(Channel, ReceiverSeesEverySenderGoneOnlyAfterQueuedValues) {
  auto pair = channel<int>();
  {
    Sender<int> sender = std::move(pair.sender);
    sender.send(7);
  }
  // The only sender is gone, yet the queued 7 keeps the receiver open until it is taken.
  EXPECT_FALSE(pair.receiver.is_closed());
  EXPECT_EQ(pair.receiver.try_recv(), 7);
  EXPECT_TRUE(pair.receiver.is_closed());
}

TEST(Channel, SendToDroppedReceiverFailsQuietly) {
  auto pair = channel<int>();
  EXPECT_TRUE(pair.sender.wanted());
  { Receiver<int> gone = std::move(pair.receiver); }
  // Dropping the receiver makes wanted() false, and later sends return false rather than throwing.
  EXPECT_FALSE(pair.sender.wanted());
  EXPECT_FALSE(pair.sender.send(1));
}

TEST(Channel, OneResultChannelKeepsTheFirstResult) {
  auto [sender, receiver] = one_result_channel<int>();
  EXPECT_TRUE(sender.send(1));
  // The second send is refused because the single result slot is already filled.
  EXPECT_FALSE(sender.send(2));
  EXPECT_EQ(receiver.try_recv(), 1);
}

TEST(Channel, ReceiverRacingTwoSendersGetsEveryValueInEachSendersOrder) {
  constexpr int kPerSender = 20000;
  auto [sender, receiver] = channel<int>();
  auto send_all = [](Sender<int> s, int base) {
    for (int i = 0; i < kPerSender; ++i) s.send(base + i);
  };
  std::thread first(send_all, sender, 0);
  std::thread second(send_all, sender, kPerSender);
  { Sender<int> dropped = std::move(sender); }
  // Receive while both still send, until every sender is gone and the queue
  // is empty.
  int next_first = 0;
  int next_second = kPerSender;
  int count = 0;
  while (!receiver.is_closed()) {
    auto value = receiver.try_recv();
    if (!value) continue;
    ++count;
    // Values below kPerSender came from the first thread and the rest from the second. For
    // example, 20005 must equal next_second, so it is the sixth value the second thread sent.
    int& expected = *value < kPerSender ? next_first : next_second;
    ASSERT_EQ(*value, expected);
    ++expected;
  }
  first.join();
  second.join();
  // The loop ends only when closed, so it must have drained all 40000 values without losing any.
  EXPECT_EQ(count, 2 * kPerSender);
}

}  // namespace
}  // namespace toolkit
