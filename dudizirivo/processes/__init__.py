"""The running program: the host with its window, the supervised receipt worker, the queues and events
between them, and how they close."""
