"""A job taken as the running program takes it: the host records it in the register, then the
worker makes its receipt from the register's entry."""


def hand_over(maker, job: dict) -> int:
    """Records `job` and makes its receipt with `maker` (a ReceiptMaker); returns the job's id."""
    job_id = maker.journal.add(job)
    maker.finish(maker.journal.entry(job_id))
    return job_id
